// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The engine behind TabListes: its records, its index, the new keys of a load, and the
// state of each bucket. Keys are found through the index, so the chains are the table's
// own to link: only its operations and a Chargement write them.
#pragma once

#include "Index.h"
#include "Model.h"
#include "NouvellesCles.h"
#include "NumeroCase.h"
#include "Registre.h"
#include "Tri.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

class Table {
public:
    static constexpr std::size_t taille = TabListes::taille;

    Table() = default;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // During a load the chains and counts wait for its end: filing a word, drawing,
    // emptying the table or loading again then throw std::logic_error, so that no
    // caller (a load's apresMot, say) can break them.
    void exigerHorsChargement() const {
        if (nouvelles.enCours()) {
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

    // Sizes the index for n more keys at once, so that it need not grow key by key. A
    // load also makes room from the start for as many new keys as the index then takes.
    void prevoirCles(std::size_t n) { index.prevoir(n); }

    std::size_t octetsEnUsage() const { return registre.octets() + index.octets(); }

    class Chargement;

private:
    // Files mot under cle, whose hash in bucket i is h: whole or not at all. During a
    // load a new key is only indexed, and linked into its chain at the load's end.
    void ranger(const Texte16& cle, const Texte16& mot, std::size_t i, std::uint64_t h);
    // Links the chain of n new keys from premiere to record derniere at the end of
    // bucket i, and writes the bucket's new count into its head.
    void relier(std::size_t i, Liste& premiere, std::uint32_t derniere, std::uint32_t n) noexcept;
    void commencerChargement();
    void terminerChargement() noexcept;
    // Asks memory for the slot where the search for h starts. A load reads nothing
    // else of bucket i before its end, which links the new keys in one sweep.
    void precharger(std::uint64_t h) const { index.prechargerPlace(h); }

    // Frees every record and leaves every head null.
    void vider() { oublier(0); }
    // Frees every record but the heads, which are left empty.
    void viderLesTetes();
    // Frees the records from number gardes on, and forgets every key.
    void oublier(std::uint32_t gardes);

    // initialiser makes the heads first, so head i is record i.
    Liste& teteModifiable(std::size_t i) const { return registre[static_cast<std::uint32_t>(i)]; }
    // The record after which a new key of bucket i is linked: its last key, or its head.
    Liste& fin(std::size_t i) const {
        return derniereCle[i] != 0 ? registre[derniereCle[i]] : teteModifiable(i);
    }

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
    NouvellesCles nouvelles;
    // The last key of each bucket's chain, where a new one is linked; 0 for none.
    std::array<std::uint32_t, taille> derniereCle{};
    Carte occupees{};
    Carte multiples{};
    std::size_t nbDisponibles = 0;
};
