// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the files of the word store share and nothing outside it uses.
#pragma once

#include "Model.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>

// Slots of an index that has not grown yet, and room for as many new keys in a load.
inline constexpr std::size_t tailleInitialeIndex = 4096;

// A count is a few digits, which the text holds in place.
inline void ecrireCompte(Liste& tete, std::uint32_t n) noexcept {
    std::array<char, 16> chiffres;
    const auto fin = std::to_chars(chiffres.data(), chiffres.data() + chiffres.size(), n).ptr;
    tete.texte = Chaine(std::string_view(chiffres.data(), fin));
}
