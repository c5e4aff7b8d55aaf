// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Sorting a word's letters into its key: for the game, a string; for a load, a word
// straight from the file, sorted with what the table files it by.
#pragma once

#include "Model.h"
#include "MotAvecMarge.h"
#include "Registre.h"
#include "Texte16.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The n bytes at s in order, as trierLettres puts a string's.
void trierEnPlace(char* s, std::size_t n);

// A word and its key sorted with what the table files it by, all from one pass over
// the word, as a load keeps them until it files them.
struct MotTrie {
    // The key's bytes when it has 16 or fewer, and the word's when both fit in place
    // (enPlace), as two words in the machine's order, zero beyond them: the index
    // hashes the key from them, and a load writes both once, into their records.
    alignas(16) std::array<std::uint64_t, 2> cleEnMots;
    alignas(16) std::array<std::uint64_t, 2> motEnMots;
    // The texts themselves, written only when they do not fit in place.
    Texte16 cle;
    Texte16 mot;
    std::size_t taille = 0;       // of the word and of its key
    std::uint16_t numeroCase = 0; // as numeroCase gives it
    bool courte = false;          // the key in cleEnMots
    bool enPlace = false;         // the word in motEnMots too, and neither text written

    std::string_view vueDeLaCle() const {
        return enPlace ? std::string_view(reinterpret_cast<const char*>(cleEnMots.data()), taille)
                       : cle.vue();
    }
};

// t receives mot and its letters in order, as trierLettres would make them, both read
// from the one load of the word that the sort makes; and the key's bucket. A word of
// 16 bytes or fewer is read 16 bytes at once from its start, into its margin. Texts
// too long to be held in place are written into the registre's zones.
void trierEtNumeroter(MotAvecMarge mot, MotTrie& t, Registre& registre);
