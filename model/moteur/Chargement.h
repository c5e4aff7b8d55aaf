// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The staged load: each word waits sixteen words before it is filed, while memory is
// asked in turn for what filing it will read or write (its index slot; the key the
// slot names, or for a new key the record it will follow; that key's first word and
// its last), so that on a table larger than the caches none of it is waited for. A key
// filed then is linked into its chain at once, but counted into its bucket's head, a
// text, when the load ends. Until then the table refuses to change
// (Table::exigerHorsChargement), and only chercherCle answers as it will after.
#pragma once

#include "MotAvecMarge.h"
#include "Table.h"
#include "Tri.h"

#include <array>
#include <cstddef>
#include <cstdint>

class Table::Chargement {
public:
    explicit Chargement(Table& table);
    // Completes the counts, whether or not the load went to its end; words still
    // waiting are then dropped.
    ~Chargement();
    Chargement(const Chargement&) = delete;
    Chargement& operator=(const Chargement&) = delete;

    // Files mot as rangerMot would, some words later, having asked memory in turn for
    // what filing it reads: its index slot, the key the slot names (or the record a new
    // key follows), and that key's first word and its last.
    void ranger(MotAvecMarge mot);
    // Files the words still waiting.
    void finir();

private:
    // 128 bytes, a power of two, so that a slot's place is its number shifted: at 96,
    // finding it took a multiplication more for every word.
    struct alignas(128) Attente {
        MotTrie trie;
        std::uint64_t h = 0;
        const Liste* probable = nullptr; // the key its first slot names, if any
    };
    void rangerLePremier();
    // The stages of a word waiting: asking memory for the key its first slot names,
    // then for that key's first word, then for its last.
    void demanderLaCle(Attente& b) const;
    static void demanderLePremierMot(const Attente& b);
    static void demanderLeDernierMot(const Attente& b);

    Table& table;
    // A word waiting goes a stage further every ecart words, and is filed after the
    // last stage.
    static constexpr std::size_t ecart = 4;
    static constexpr std::size_t profondeur = 4 * ecart;
    std::array<Attente, profondeur> file;
    // Words received and filed since the load began: the word received k-th waits
    // in place k of the ring.
    std::size_t recus = 0;
    std::size_t classes = 0;
    // Of the secrets the waiting words were hashed with: when filing one draws new
    // ones, those still waiting are hashed again.
    std::uint32_t tirage = 0;
};
