// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The list that comes with the game: in the format the game reads, long enough for a
// good game, rich in anagrams, and every word spelt as Debian's French dictionary
// spells it.
#include "Lecteur.h"
#include "Model.h"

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
    EXPECT_GE(mots.size(), 1000u);
    std::unordered_set<std::string> vus;
    for (const std::string& mot : mots) {
        EXPECT_TRUE(mot.size() >= 3 && mot.size() <= 9) << mot;
        for (const char c : mot) {
            EXPECT_TRUE(estUneMajuscule(static_cast<unsigned char>(c))) << mot;
        }
        EXPECT_TRUE(vus.insert(mot).second) << mot << " twice";
    }
    // Nothing but the words and one space between each two of them.
    std::string attendu;
    for (const std::string& mot : mots) {
        attendu += (attendu.empty() ? "" : " ") + mot;
    }
    EXPECT_EQ(std::filesystem::file_size(chemin), attendu.size());
}

TEST_F(ListeCourante, RicheEnAnagrammes) {
    std::map<std::string, int> parCle;
    for (std::string mot : mots) {
        trierLettres(mot);
        ++parCle[mot];
    }
    std::size_t avecAnagramme = 0;
    for (std::string mot : mots) {
        trierLettres(mot);
        avecAnagramme += parCle[mot] > 1 ? 1 : 0;
    }
    EXPECT_GE(3 * avecAnagramme, mots.size()) << avecAnagramme << " of " << mots.size();
}

TEST_F(ListeCourante, ChaqueMotEstUnMotDuDictionnaire) {
    const std::string dictionnaire = TARVELLO_DICTIONNAIRE;
    ASSERT_FALSE(dictionnaire.empty()) << "install wfrench, the dictionary the list is checked by";
    const std::vector<std::string> connus = motsDe(dictionnaire);
    ASSERT_EQ(connus.size(), 346205u);
    const std::unordered_set<std::string> dico(connus.begin(), connus.end());
    for (const std::string& mot : mots) {
        EXPECT_TRUE(dico.contains(mot)) << mot << " is not in wfrench";
    }
}

} // namespace
