// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MotAvecMarge.h"

#include <algorithm>
#include <cstdint>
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

// The search for the space that ends a word looks at 16 bytes at once: what lies past
// the end of the bytes read (a longer earlier read's spaces, or the margin) is never
// taken for it, whatever the word's length and wherever it starts.
TEST(TamponDeLecture, ChercherNeVoitRienAuDelaDeLaFin) {
    TamponDeLecture bloc(64);
    for (std::size_t debut = 0; debut < 4; ++debut) {
        for (std::size_t n = 0; debut + n <= bloc.capacite(); ++n) {
            for (const std::size_t place : {std::size_t{0}, n / 2, n - 1, std::size_t{15},
                                            std::size_t{16}, std::size_t{17}, SIZE_MAX}) {
                // Spaces everywhere past the bytes read, as an earlier read left them.
                std::fill_n(bloc.donnees(), bloc.capacite(), ' ');
                char* const p = bloc.donnees() + debut;
                std::fill_n(p, n, 'A');
                if (debut + n < bloc.capacite()) {
                    p[n] = 'Z'; // so that a space past the end is not found at the end
                }
                if (place < n) {
                    p[place] = ' ';
                }
                const char* const attendu = std::find(p, p + n, ' ');
                ASSERT_EQ(bloc.chercher(p, p + n, ' '), attendu)
                    << "from " << debut << ", " << n << " bytes, a space at " << place;
            }
        }
    }
}

} // namespace
