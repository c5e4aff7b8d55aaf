// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the word store's own files share of the sort.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// cle becomes the letters of mot in order, as trierLettres would make them.
void trierVers(const std::string& mot, std::string& cle);

// A key sorted with what the table files it by, all from one pass over the word.
struct CleTriee {
    std::uint16_t numeroCase = 0; // as numeroCase gives it
    // Whether the key has 16 bytes or fewer, held in octets as two words in the
    // machine's order, zero beyond the key: the index hashes it from them.
    bool courte = false;
    // Whether octets is the key's only text: a key of 15 bytes or fewer, which a
    // string holds without allocating when it is made from them.
    bool enOctets = false;
    alignas(16) std::array<std::uint64_t, 2> octets{};

    std::string_view vue(const std::string& cle, std::size_t longueur) const {
        return enOctets ? std::string_view(reinterpret_cast<const char*>(octets.data()), longueur)
                        : std::string_view(cle);
    }
};

// The letters of mot in order and the key's bucket; the letters go to cle unless they
// are held in octets alone.
CleTriee trierEtNumeroter(const std::string& mot, std::string& cle);
