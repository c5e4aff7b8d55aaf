// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Sorting a word's letters into its key: for the game, a string; for a load, a word
// straight from the file, sorted with what the table files it by.
#pragma once

#include "Model.h"
#include "MotAvecMarge.h"
#include "Texte16.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The n bytes at s in order, as trierLettres puts a string's.
void trierEnPlace(char* s, std::size_t n);

// A key sorted with what the table files it by, all from one pass over the word.
struct CleTriee {
    std::uint16_t numeroCase = 0; // as numeroCase gives it
    // Whether the key has 16 bytes or fewer, held in octets as two words in the
    // machine's order, zero beyond the key: the index hashes it from them.
    bool courte = false;
    alignas(16) std::array<std::uint64_t, 2> octets{};
};

// texte becomes mot and cle its letters in order, as trierLettres would make them,
// both read from the one load of the word that the sort makes; and the key's bucket.
// A word of 16 bytes or fewer is read 16 bytes at once from its start, into its margin.
CleTriee trierEtNumeroter(MotAvecMarge mot, Texte16& texte, Texte16& cle);
