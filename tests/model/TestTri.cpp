// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MotAvecMarge.h"
#include "NumeroCase.h"
#include "Registre.h"
#include "Tri.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// What a load makes of a word, against what the game makes of it byte by byte: its key,
// its bucket, and both texts with zeros past them where they are held in place. The
// word lies in a block with other bytes past it, as in a list, which the load's one
// read of 16 bytes takes too.
void verifier(const std::string& mot, char apres, Registre& registre) {
    TamponDeLecture bloc(64);
    std::fill_n(bloc.donnees(), bloc.capacite(), apres);
    std::memcpy(bloc.donnees(), mot.data(), mot.size());
    MotTrie t;
    trierEtNumeroter(bloc.mot(bloc.donnees(), mot.size()), t, registre);
    std::string cle = mot;
    std::sort(cle.begin(), cle.end(), [](char a, char b) {
        return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
    });
    ASSERT_EQ(t.taille, mot.size());
    EXPECT_EQ(t.vueDeLaCle(), cle) << mot.size();
    EXPECT_EQ(t.numeroCase, numeroCase(cle)) << mot.size();
    if (t.courte) {
        std::string enMots(2 * sizeof(std::uint64_t), '\0');
        std::memcpy(enMots.data(), t.cleEnMots.data(), enMots.size());
        EXPECT_EQ(enMots, cle + std::string(enMots.size() - cle.size(), '\0')) << mot.size();
        std::memcpy(enMots.data(), t.motEnMots.data(), enMots.size());
        EXPECT_EQ(enMots, mot + std::string(enMots.size() - mot.size(), '\0')) << mot.size();
    }
    if (!t.enPlace) {
        EXPECT_EQ(t.mot.vue(), mot);
    }
}

// A key's bucket is that of a weighted sum of its bytes, which are in order: of all the
// keys of n bytes, those of some zeros then bytes of 0xFF make the largest sums and the
// smallest. Each of them, at every length the registers hold and past it, so that no
// sum runs past what its fold takes.
TEST(TrierEtNumeroter, LesSommesExtremesDonnentLaCaseDuJeu) {
    Registre registre;
    for (std::size_t longueur = 0; longueur <= 33; ++longueur) {
        for (std::size_t zeros = 0; zeros <= longueur; ++zeros) {
            std::string mot(zeros, '\0');
            mot.append(longueur - zeros, '\xFF');
            std::reverse(mot.begin(), mot.end());
            verifier(mot, '\x01', registre);
        }
    }
}

} // namespace
