// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The engine behind TabListes: its records, its index, the counts of a load's new keys,
// and the state of each bucket. Keys are found through the index, so the chains are the
// table's own to link: only its operations and a Chargement write them.
#pragma once

#include "Index.h"
#include "Model.h"
#include "NumeroCase.h"
#include "Registre.h"
#include "Tri.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

class Table {
public:
    static constexpr std::size_t taille = TabListes::taille;

    Table() = default;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // During a load the heads' counts wait for its end: filing a word, drawing,
    // emptying the table or loading again then throw std::logic_error, so that no
    // caller (a load's apresMot, say) can break them.
    void exigerHorsChargement() const {
        if (!ajoutees.empty()) {
            throw std::logic_error("the table is asked to change during a load");
        }
    }

    // Makes the heads, or empties those already made: initListes.
    void initialiser();

    // Null until initialiser has made the heads.
    const Liste* tete(std::size_t i) const {
        return i < registre.nombre() ? &teteModifiable(i) : nullptr;
    }

    const Liste* chercherCle(std::size_t i, std::string_view cle) const {
        return index.chercher(i, cle);
    }

    // Files mot under cle, whose bucket is i, at once: ajouterMot.
    void ajouterMot(std::string_view cle, std::string_view mot, std::size_t i);

    // Marks a key record as drawn: a draw takes the keys not drawn yet first.
    void marquerTiree(const Liste& cle);

    // The number of keys of bucket i: the one count, which its head's text holds.
    std::size_t nbCles(std::size_t i) const;

    std::size_t caseOccupeeApres(std::size_t i) const { return suivanteDans(occupees, i); }
    std::size_t caseMultipleApres(std::size_t i) const { return suivanteDans(multiples, i); }

    std::size_t nbClesEnTout() const { return index.nbCles(); }
    std::size_t nbClesDisponibles() const { return nbDisponibles; }
    std::size_t nbListes() const { return registre.nombre(); }

    // Sizes the index for n more keys at once, so that it need not grow key by key.
    void prevoirCles(std::size_t n) { index.prevoir(n); }

    std::size_t octetsEnUsage() const { return registre.octets() + index.octets(); }

    // Its secrets are the table's own: a test that makes keys collide in it needs them.
    const IndexDesCles& indexDesCles() const { return index; }

    class Chargement;

private:
    // Files mot under cle, whose hash in bucket i is h: whole or not at all. During a
    // load a new key is linked into its chain, and counted in its head at the load's
    // end.
    void ranger(const Texte16& cle, const Texte16& mot, std::size_t i, std::uint64_t h);
    // Links key k at the end of bucket i.
    void relier(std::size_t i, Liste& k) noexcept {
        assert(derniere[i] != nullptr && "the heads are made");
        derniere[i]->suivant = &k;
        derniere[i] = &k;
    }
    // Writes into the head of bucket i that n more keys were linked.
    void compter(std::size_t i, std::size_t n) noexcept;
    void commencerChargement();
    void terminerChargement() noexcept;
    // Asks memory for the slot where the search for h starts.
    void precharger(std::uint64_t h) const { index.prechargerPlace(h); }
    // Asks memory for the record after which a new key of bucket i would be linked,
    // anywhere in the records.
    void prechargerLaFin(std::size_t i) const { __builtin_prefetch(derniere[i]); }

    // Frees every record and leaves every head null.
    void vider() { oublier(0); }
    // Frees every record but the heads, which are left empty.
    void viderLesTetes();
    // Frees the records from number gardes on, and forgets every key.
    void oublier(std::uint32_t gardes);

    // initialiser makes the heads first, so head i is record i.
    Liste& teteModifiable(std::size_t i) const { return registre[static_cast<std::uint32_t>(i)]; }

    // One bit a bucket.
    using Carte = std::array<std::uint64_t, (taille + 63) / 64>;
    static std::size_t suivanteDans(const Carte& carte, std::size_t i);
    // Kept as keys are linked, from the counts of their buckets.
    void marquerCase(std::size_t i, std::size_t n) {
        const std::uint64_t bit = std::uint64_t{1} << i % 64;
        occupees[i / 64] |= n >= 1 ? bit : 0;
        multiples[i / 64] |= n >= 2 ? bit : 0;
    }

    Registre registre;
    IndexDesCles index{registre};
    // During a load, the keys linked into each bucket, counted into its head at its
    // end: a head's count is a text, which writing at every key would take a
    // conversion of a number. Empty outside a load.
    std::vector<std::uint32_t> ajoutees;
    // The record after which a new key of each bucket is linked: its last key, or its
    // head; null while there are no heads. Records never move.
    std::array<Liste*, taille> derniere{};
    Carte occupees{};
    Carte multiples{};
    std::size_t nbDisponibles = 0;
};
