// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The anagram table: every word of the loaded lists filed under its letter key, the
// draw of the letters to show, and the check of a word typed. Its records, its index
// and the new keys of a load are each kept by a type of its own; a list is read into
// it through a TabListes::Chargement (Chargement.h).
#pragma once

#include "Index.h"
#include "Liste.h"
#include "NouvellesCles.h"
#include "NumeroCase.h"
#include "Registre.h"
#include "Tri.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The 27001 bucket heads, indexed 0 to 27000. The table owns every record reachable
// from its heads; they stay at the same address for as long as it lives.
//
// Keys are found through an index the table keeps beside the chains, so the chains are
// its own to link: only its operations and a Chargement write them, and everyone else
// sees read-only records. A draw marks the key record it takes.
class TabListes {
public:
    static constexpr std::size_t taille = nbCases + 1;

    TabListes() = default;
    TabListes(const TabListes&) = delete;
    TabListes& operator=(const TabListes&) = delete;

    // Makes the heads, or empties those already made: initListes.
    void initialiser();

    // Null until initialiser has made the heads.
    const Liste* operator[](std::size_t i) const {
        return i < registre.nombre() ? &tete(i) : nullptr;
    }

    // The key record of bucket i holding cle, or null when there is none.
    const Liste* chercherCle(std::size_t i, std::string_view cle) const {
        return index.chercher(i, cle);
    }

    // Files mot under cle, whose bucket is i, at once: ajouterMot.
    void ajouterMot(std::string_view cle, std::string_view mot, std::size_t i);

    // Marks a key record as drawn: a draw takes the keys not drawn yet first.
    void marquerTiree(const Liste& cle);

    // The number of keys filed in bucket i.
    std::size_t nbCles(std::size_t i) const { return cases[i].nbCles; }

    // The first bucket after i holding a key, or two keys or more; taille when there
    // is none. A draw on a small list passes thousands of empty buckets.
    std::size_t caseOccupeeApres(std::size_t i) const { return suivanteDans(occupees, i); }
    std::size_t caseMultipleApres(std::size_t i) const { return suivanteDans(multiples, i); }

    // The keys of the table, and those not drawn yet.
    std::size_t nbClesEnTout() const { return index.nbCles(); }
    std::size_t nbClesDisponibles() const { return nbDisponibles; }

    // Every record the table holds: heads, keys and words.
    std::size_t nbListes() const { return registre.nombre(); }

    // Sizes the index for n more keys at once, so that it need not grow key by key. A
    // load also makes room from the start for as many new keys as the index then takes.
    void prevoirCles(std::size_t n) { index.prevoir(n); }

    // The bytes the table has taken for its records, their texts and its index.
    std::size_t octetsEnUsage() const { return registre.octets() + index.octets(); }

    class Chargement;

private:
    // Files mot under cle, whose hash in bucket i is h: whole or not at all. During a
    // load a new key is only indexed, and linked into its chain at the load's end.
    void ajouter(Chaine&& cle, Chaine&& mot, std::size_t i, std::uint64_t h);
    // Links the chain of new keys from premiere to record derniere at the end of
    // bucket i, and writes the bucket's count into its head.
    void relier(std::size_t i, Liste& premiere, std::uint32_t derniere) noexcept;
    void commencerChargement();
    void terminerChargement() noexcept;
    // Asks memory for the state of bucket i and the slot where the search for h starts.
    void precharger(std::size_t i, std::uint64_t h) const {
        __builtin_prefetch(&cases[i]);
        index.prechargerPlace(h);
    }

    // Frees every record and leaves every head null.
    void vider() { oublier(0); }
    // Frees every record but the heads, which are left empty.
    void viderLesTetes();
    // Frees the records from number gardes on, and forgets every key.
    void oublier(std::uint32_t gardes);

    // initialiser makes the heads first, so head i is record i.
    Liste& tete(std::size_t i) const { return registre[static_cast<std::uint32_t>(i)]; }
    // The record after which a new key of bucket i is linked: its last key, or its head.
    Liste& fin(std::size_t i) const {
        return cases[i].derniere != 0 ? registre[cases[i].derniere] : tete(i);
    }

    // One bit a bucket.
    using Carte = std::array<std::uint64_t, (taille + 63) / 64>;
    static std::size_t suivanteDans(const Carte& carte, std::size_t i);
    // Kept as keys are linked, from the counts of their buckets.
    void marquerCase(std::size_t i) {
        const std::uint64_t bit = std::uint64_t{1} << i % 64;
        occupees[i / 64] |= cases[i].nbCles >= 1 ? bit : 0;
        multiples[i / 64] |= cases[i].nbCles >= 2 ? bit : 0;
    }

    struct EtatCase {
        std::uint32_t derniere = 0; // the last key of the chain, where a new one is linked
        std::uint32_t nbCles = 0;
    };

    Registre registre;
    IndexDesCles index{registre};
    NouvellesCles nouvelles;
    std::array<EtatCase, taille> cases{};
    Carte occupees{};
    Carte multiples{};
    std::size_t nbDisponibles = 0;
};

// Result codes of verifierMot.
constexpr int codeAnagramme = 1;  // in the list, and made of exactly the letters shown
constexpr int codeMotValable = 2; // in the list
constexpr int codeMotInconnu = 900;

// Makes the table's heads, or empties them.
void initListes(TabListes& table);

// Files mot under cle, in bucket numero (1 to nbCases).
void ajouterMot(std::string cle, std::string mot, int numero, TabListes& table);

// Files one word as read from a list: under its sorted letters, in their bucket.
void rangerMot(const std::string& mot, TabListes& table);

// The number of key records of a head, read back from its text.
int compteCles(const Liste& tete);

// Draws the letters to show, starting from the bucket at index debut (0 to nbCases - 1),
// and marks the key drawn. Returns false, with empty letters, when the table holds no key.
bool tirerLettres(int debut, TabListes& table, std::string& lettres);

int verifierMot(const std::string& mot, const std::string& cle, int caseMot, int caseLettres,
                const std::string& lettres, const TabListes& table);
