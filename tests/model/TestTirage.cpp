// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Cles.h"
#include "HasardScripte.h"
#include "Model.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

class Tirage : public testing::Test {
protected:
    Tirage() { initListes(table); }

    std::string tirer(int debut) {
        std::string lettres = "inchangé";
        EXPECT_TRUE(tirerLettres(debut, table, lettres));
        return lettres;
    }

    TabListes table;
    HasardScripte hasard;
};

TEST_F(Tirage, PrendLaPremiereCleNonTireeDeLaCaseDeDepart) {
    const int numero = premiereSuiteDeCases({3});
    const auto& k = clesDeCase(numero);
    for (int i = 0; i < 3; ++i) {
        rangerMot(k[static_cast<std::size_t>(i)], table);
    }
    EXPECT_EQ(tirer(numero), k[0]);
    EXPECT_EQ(tirer(numero), k[1]);
    EXPECT_FALSE(table[static_cast<std::size_t>(numero)]->suivant->suivant->disponible());
    EXPECT_EQ(tirer(numero), k[2]);
    EXPECT_EQ(tirer(numero), k[2]);
    EXPECT_EQ(tirer(numero), k[2]);
    EXPECT_EQ(hasard.nbTirages, 0);
}

TEST_F(Tirage, LeBalayageSauteLesCasesAUneSeuleCle) {
    // Empty start bucket, then a bucket with one key, then one with three.
    const int debut = premiereSuiteDeCases({0, 1, 0, 3});
    const std::string seule = clesDeCase(debut + 1)[0];
    const auto& k = clesDeCase(debut + 3);
    rangerMot(seule, table);
    for (int i = 0; i < 3; ++i) {
        rangerMot(k[static_cast<std::size_t>(i)], table);
    }

    // A draw r takes the first key not yet drawn among the first r, else the r-th.
    hasard.prevoir({2, 2, 2, 1});
    EXPECT_EQ(tirer(debut), k[0]);
    EXPECT_EQ(tirer(debut), k[1]);
    EXPECT_EQ(tirer(debut), k[1]);
    EXPECT_EQ(tirer(debut), k[0]);
    EXPECT_TRUE(table[static_cast<std::size_t>(debut + 1)]->suivant->disponible());
    EXPECT_TRUE(
        table[static_cast<std::size_t>(debut + 3)]->suivant->suivant->suivant->disponible());
}

TEST_F(Tirage, UnTirageNulFaitPasserALaCaseSuivante) {
    const int debut = premiereSuiteDeCases({0, 2, 2});
    const auto& premiere = clesDeCase(debut + 1);
    const auto& seconde = clesDeCase(debut + 2);
    for (const std::string* cle : {&premiere[0], &premiere[1], &seconde[0], &seconde[1]}) {
        rangerMot(*cle, table);
    }
    hasard.prevoir({0, 1});
    EXPECT_EQ(tirer(debut), seconde[0]);
}

TEST_F(Tirage, SansCaseRetenueTireParmiLesClesNonTirees) {
    // Five single keys: the scan never takes a bucket, whatever the start.
    const char* mots[] = {"CHAT", "CHIEN", "LOUP", "OURS", "RAT"};
    for (const char* mot : mots) {
        rangerMot(mot, table);
    }
    std::set<std::string> vues;
    hasard.prevoir({4, 3, 0, 1, 0});
    for (int i = 0; i < 5; ++i) {
        vues.insert(tirer(nbCases - 1 - i * 5000));
    }
    EXPECT_EQ(vues, (std::set<std::string>{"ACHT", "CEHIN", "LOPU", "ORSU", "ART"}));

    // Once every key has been drawn, any of them may come again.
    hasard.prevoir({2});
    const std::string encore = tirer(0);
    EXPECT_EQ(vues.count(encore), 1u);
}

// The scan and the draw among all keys skip buckets by whole words of a map of 64
// buckets: buckets on either side of a word's edge, and the last, must still be met.
TEST(TirageAuxBords, LeBalayageEtLeRangAtteignentLesCasesDeChaqueCoteDUnMot) {
    for (const int cible : {63, 64, 127, 128, 26943, 26944, nbCases}) {
        const auto cles = clesParCase().find(cible);
        ASSERT_NE(cles, clesParCase().end()) << cible;
        ASSERT_GE(cles->second.size(), 2u) << cible;
        HasardScripte hasard;
        TabListes table;
        initListes(table);
        rangerMot(cles->second[0], table);
        rangerMot(cles->second[1], table);
        // Taken by the scan, a draw of 1 gives the first key; among all, the second.
        hasard.prevoir({1});
        std::string lettres;
        ASSERT_TRUE(tirerLettres(std::max(0, cible - 70), table, lettres));
        EXPECT_EQ(lettres, cles->second[0]) << "bucket " << cible << " passed by the scan";
    }
    HasardScripte hasard;
    TabListes table;
    initListes(table);
    const std::vector<int> seules = {63, 64, 128, 26944, nbCases};
    for (const int numero : seules) {
        rangerMot(clesDeCase(numero)[0], table);
    }
    for (std::size_t rang = seules.size(); rang-- > 0;) {
        hasard.prevoir({static_cast<int>(rang)});
        std::string lettres;
        ASSERT_TRUE(tirerLettres(0, table, lettres));
        EXPECT_EQ(lettres, clesDeCase(seules[rang])[0]) << "rank " << rang;
    }
}

TEST_F(Tirage, UneTableVideNeDonneAucuneLettre) {
    for (const int debut : {0, 1, 13500, nbCases - 1}) {
        std::string lettres = "AB";
        EXPECT_FALSE(tirerLettres(debut, table, lettres));
        EXPECT_EQ(lettres, "");
    }
}

TEST_F(Tirage, LaDerniereCaseEstAtteinteParLeBalayage) {
    const auto& dernieres = clesParCase().find(nbCases);
    ASSERT_NE(dernieres, clesParCase().end());
    ASSERT_GE(dernieres->second.size(), 2u);
    rangerMot(dernieres->second[0], table);
    rangerMot(dernieres->second[1], table);
    hasard.prevoir({1});
    EXPECT_EQ(tirer(nbCases - 1), dernieres->second[0]);
}

} // namespace
