// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The lists that come with the game: in the format the game reads, every word spelt as
// Debian's French dictionary spells it, and varied enough that the draw seldom shows
// the same letters twice.
#include "Hasard.h"
#include "HasardGraine.h"
#include "Lecteur.h"
#include "Model.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

std::vector<std::string> motsDe(const std::filesystem::path& chemin) {
    std::vector<std::string> mots;
    const ResultatLecture r = decouperFichier(chemin, [&](std::string& m) { mots.push_back(m); });
    EXPECT_EQ(r.echec, Echec::aucun) << chemin << ": " << r.cause.message();
    return mots;
}

// A–Z and the upper-case letters of Windows-1252: Š Œ Ž Ÿ and À to Þ but ×.
bool estUneMajuscule(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9F ||
           (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

class ListeCourante : public testing::Test {
protected:
    const std::filesystem::path chemin = TARVELLO_LISTE_COURANTE;
    const std::vector<std::string> mots = motsDe(chemin);
};

TEST_F(ListeCourante, AuFormatDuJeu) {
    EXPECT_GE(mots.size(), 10000u);
    std::unordered_set<std::string> vus;
    for (const std::string& mot : mots) {
        EXPECT_TRUE(vus.insert(mot).second) << mot << " twice";
    }
    // Nothing but the words and one space between each two of them.
    std::string attendu;
    for (const std::string& mot : mots) {
        attendu += (attendu.empty() ? "" : " ") + mot;
    }
    EXPECT_EQ(std::filesystem::file_size(chemin), attendu.size());
}

// A family plays it: no slur, no obscenity, whatever its form; the ordinary words that
// look like them stay.
TEST_F(ListeCourante, SansInsulteNiGrossierete) {
    const std::unordered_set<std::string> liste(mots.begin(), mots.end());
    for (const char* mot : {"MERDE",
                            "MERDES",
                            "PUTAIN",
                            "PUTE",
                            "PUTES",
                            "CON",
                            "CONNE",
                            "CONNARD",
                            "CONNASSE",
                            "SALOPE",
                            "SALOPES",
                            "SALAUD",
                            "ENCUL\xC9",
                            "ENCUL\xC9S",
                            "P\xC9"
                            "D\xC9",
                            "N\xC8GRE",
                            "N\xC8GRES",
                            "N\xC9GRO",
                            "BITE",
                            "BITES",
                            "CHATTE",
                            "BORDEL",
                            "FOUTRE",
                            "FOUTU",
                            "TAPETTE"}) {
        EXPECT_FALSE(liste.contains(mot)) << mot;
    }
    for (const char* mot : {"MANCHE", "FOLLE", "PUNAISE", "SALE", "CHIEN",
                            "P\xC9"
                            "DALE",
                            "GUEULE"}) {
        EXPECT_TRUE(liste.contains(mot)) << mot;
    }
}

// Words a player can make of the letters shown: letters only, and three of them at least.
class Listes : public testing::TestWithParam<const char*> {};

TEST_P(Listes, DesMotsDeTroisLettresOuPlus) {
    const std::string chemin = GetParam();
    ASSERT_FALSE(chemin.empty()) << "install wfrench, which the whole dictionary is made of";
    for (const std::string& mot : motsDe(chemin)) {
        ASSERT_GE(mot.size(), 3u) << mot;
        for (const char c : mot) {
            ASSERT_TRUE(estUneMajuscule(static_cast<unsigned char>(c))) << mot;
        }
    }
}

TEST_F(ListeCourante, ChaqueMotEstUnMotDuDictionnaire) {
    const std::string dictionnaire = TARVELLO_DICTIONNAIRE;
    ASSERT_FALSE(dictionnaire.empty()) << "install wfrench, the dictionary the list is checked by";
    const std::vector<std::string> connus = motsDe(dictionnaire);
    ASSERT_EQ(connus.size(), 341582u);
    const std::unordered_set<std::string> dico(connus.begin(), connus.end());
    for (const std::string& mot : mots) {
        EXPECT_TRUE(dico.contains(mot)) << mot << " is not in wfrench";
    }
}

// 300 letter draws made as the game makes them, from a table holding only the list.
class Tirages : public testing::TestWithParam<const char*> {};

TEST_P(Tirages, TroisCentsTiragesMontrentDeuxCentsJeuxDeLettres) {
    const std::string chemin = GetParam();
    ASSERT_FALSE(chemin.empty()) << "install wfrench, which the whole dictionary is made of";
    for (const unsigned graine : {1u, 2u, 3u}) {
        const HasardGraine graineFixe(graine);
        TabListes table;
        initListes(table);
        ASSERT_EQ(chargerFichier(chemin, table).echec, Echec::aucun);
        std::map<std::string, int> vus;
        for (int i = 0; i < 300; ++i) {
            std::string lettres;
            ASSERT_TRUE(tirerLettres(hasard().tirage(nbCases), table, lettres));
            ++vus[lettres];
        }
        const auto plusVu = std::max_element(vus.begin(), vus.end(),
                                             [](auto& a, auto& b) { return a.second < b.second; });
        EXPECT_GE(vus.size(), 200u) << "seed " << graine;
        EXPECT_LE(plusVu->second, 9) << plusVu->first << " in more than 3 % of the draws";
    }
}

const auto nomDeLaListe = [](const testing::TestParamInfo<const char*>& info) {
    return info.index == 0 ? "MotsCourants" : "Dictionnaire";
};

INSTANTIATE_TEST_SUITE_P(ListesLivrees, Listes,
                         testing::Values(TARVELLO_LISTE_COURANTE, TARVELLO_DICTIONNAIRE),
                         nomDeLaListe);

INSTANTIATE_TEST_SUITE_P(ListesLivrees, Tirages,
                         testing::Values(TARVELLO_LISTE_COURANTE, TARVELLO_DICTIONNAIRE),
                         nomDeLaListe);

} // namespace
