// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bucket of a key, byte by byte.

#include "NumeroCase.h"

std::uint16_t hacher(std::string_view s) {
    const std::size_t longueur = s.size() % 65536;
    // At most 65535 bytes of 255 shifted by 15: far within 64 bits.
    std::uint64_t somme = 0;
    for (std::size_t i = 0; i < longueur; ++i) {
        somme += std::uint64_t{static_cast<unsigned char>(s[i])} << decalageDeLOctet(longueur, i);
    }
    return static_cast<std::uint16_t>(somme % 65535);
}

std::uint16_t numeroCase(std::string_view s) {
    return caseDeLaSomme(hacher(s));
}
