// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MotAvecMarge.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A word joined from pieces, however many growths it took, keeps its bytes and a margin
// of zeros: the sort reads it, and AddressSanitizer would see a byte missing.
TEST(TamponDeLecture, UnMotJointGardeSesOctetsEtSaMarge) {
    TamponDeLecture tampon;
    std::string attendu;
    for (int piece = 0; piece < 40; ++piece) {
        const std::string morceau(static_cast<std::size_t>(piece % 7 + 1),
                                  static_cast<char>('A' + piece % 26));
        tampon.ajouter(morceau.data(), morceau.size());
        attendu += morceau;
        const MotAvecMarge mot = tampon.texte();
        ASSERT_EQ(mot.vue(), attendu);
        const char* fin = mot.vue().data() + mot.size();
        for (std::size_t i = 0; i < MotAvecMarge::marge; ++i) {
            ASSERT_EQ(fin[i], '\0') << piece;
        }
    }
    tampon.vider();
    EXPECT_TRUE(tampon.texte().empty());
}

// A word at the very end of a block still has its margin past the block.
TEST(TamponDeLecture, LeDernierMotDuBlocASaMarge) {
    TamponDeLecture bloc(8);
    std::fill_n(bloc.donnees(), bloc.capacite(), 'Z');
    const MotAvecMarge mot = bloc.mot(bloc.donnees() + 5, 3);
    EXPECT_EQ(mot.vue(), "ZZZ");
    for (std::size_t i = 0; i < MotAvecMarge::marge; ++i) {
        EXPECT_EQ(mot.vue().data()[3 + i], '\0');
    }
}

} // namespace
