// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NumeroCase.h"

#include <gtest/gtest.h>

namespace {

// The fold a load takes instead of two remainders, against them, over every sum it can
// be given: a single wrong sum would file its words where the game never looks.
TEST(NumeroCase, LeRepliEgaleLesDeuxRestesSurTouteSonEtendue) {
    std::uint32_t fausses = 0;
    std::uint32_t premiere = 0;
    for (std::uint32_t somme = 0; somme < sommeRepliableMax; ++somme) {
        if (caseDeLaSommeRepliee(somme) != caseDeLaSomme(somme)) {
            premiere = fausses++ == 0 ? somme : premiere;
        }
    }
    EXPECT_EQ(fausses, 0u) << "first at " << premiere;
}

// Byte by byte, a shift is a multiplication by 32 each byte further from the end,
// modulo 65535.
TEST(NumeroCase, LeDecalageEstUnePuissanceDe32) {
    for (std::size_t n = 1; n <= 40; ++n) {
        std::uint64_t puissance = 1;
        for (std::size_t i = n; i-- > 0;) {
            EXPECT_EQ((std::uint64_t{1} << decalageDeLOctet(n, i)) % 65535, puissance)
                << n << ' ' << i;
            puissance = puissance * 32 % 65535;
        }
    }
}

} // namespace
