// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The lists that come with the game: in the format the game reads, every word of the
// lists chosen by frequency a French word that wfrench spells the same way, every
// French word of the letters they show accepted, and varied enough that the draw
// seldom shows the same letters twice.
#include "Hasard.h"
#include "HasardGraine.h"
#include "Lecteur.h"
#include "Model.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <unordered_map>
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

// The lists chosen by frequency, which the game's French must all reach: the French
// words of their letters, and nothing that is not a French word.
struct ListeChoisie {
    const char* nom;
    const char* chemin;
};
const ListeChoisie listesChoisies[] = {{"MotsCourants", TARVELLO_LISTE_COURANTE},
                                       {"Vocabulaire", TARVELLO_VOCABULAIRE}};

// The French words a list may hold, as the build made them from wfrench and Hunspell,
// by their letters. Read once: it holds some 330,000 words.
struct Francais {
    std::unordered_set<std::string> mots;
    std::unordered_map<std::string, std::vector<std::string>> parCle;
};
const Francais& francais() {
    static const Francais f = [] {
        Francais f;
        for (std::string& mot : motsDe(TARVELLO_FRANCAIS)) {
            std::string cle = mot;
            trierLettres(cle);
            f.parCle[cle].push_back(mot);
            f.mots.insert(std::move(mot));
        }
        return f;
    }();
    return f;
}

class ListesChoisies : public testing::TestWithParam<ListeChoisie> {
protected:
    void SetUp() override {
        ASSERT_FALSE(std::string(TARVELLO_FRANCAIS).empty())
            << "install wfrench, hunspell and hunspell-fr-comprehensive, which tell the "
               "French words the lists are checked by";
        mots = motsDe(GetParam().chemin);
        liste.insert(mots.begin(), mots.end());
    }
    std::vector<std::string> mots;
    std::unordered_set<std::string> liste;
};

TEST_P(ListesChoisies, AuFormatDuJeu) {
    EXPECT_GE(mots.size(), 10000u);
    EXPECT_EQ(liste.size(), mots.size()) << "a word twice";
    // Nothing but the words and one space between each two of them.
    std::string attendu;
    for (const std::string& mot : mots) {
        attendu += (attendu.empty() ? "" : " ") + mot;
    }
    EXPECT_EQ(std::filesystem::file_size(GetParam().chemin), attendu.size());
}

// Letters shown never refuse a French word made of all of them: NICHE on the letters
// of CHIEN, RECONNUT on those of NOCTURNE.
TEST_P(ListesChoisies, ChaqueMotFrancaisDeSesLettresEnEst) {
    std::size_t cles = 0;
    for (std::string cle : mots) {
        trierLettres(cle);
        const auto anagrammes = francais().parCle.find(cle);
        ASSERT_NE(anagrammes, francais().parCle.end()) << cle << " is no French word's";
        ++cles;
        for (const std::string& mot : anagrammes->second) {
            EXPECT_TRUE(liste.contains(mot)) << mot << " refused on the letters " << cle;
        }
    }
    EXPECT_EQ(cles, mots.size());
}

// Every word is French as the dictionary spells it, and fit for a family game; which
// rules out names and English words that wfrench holds in lower case.
TEST_P(ListesChoisies, QueDesMotsFrancais) {
    const std::string dictionnaire = TARVELLO_DICTIONNAIRE;
    ASSERT_FALSE(dictionnaire.empty()) << "install wfrench, the dictionary the list is checked by";
    const std::vector<std::string> connus = motsDe(dictionnaire);
    const std::unordered_set<std::string> dico(connus.begin(), connus.end());
    for (const std::string& mot : mots) {
        EXPECT_TRUE(dico.contains(mot)) << mot << " is not in wfrench";
        EXPECT_TRUE(francais().mots.contains(mot)) << mot << " is no French word of the lists'";
    }
}

// What the subtitles and Wikipedia brought that a French player must not meet, and the
// ordinary words that share their spelling or their stem, which stay.
TEST_P(ListesChoisies, NiAnglaisNiNomPropreNiGrossierete) {
    const char* const absents[] = {
        // English, and names
        "AND", "DOWN", "FINCH", "BILL", "BILLS", "KING", "HELLO", "ABOUT", "BABY", "SIR", "LAURA",
        "MATHIEU", "STEWART", "SATAN", "HALLOWEEN",
        // slurs and obscenities, in every form
        "MERDE", "MERDES", "MERD\xC9", "MERDIER", "PUTAIN", "PUTE", "PUTES", "CON", "CONNE",
        "CONNARD", "CONNASSE", "CONNERIE", "CONNERIES", "SALOPE", "SALOPES", "SALAUD", "ENCUL\xC9",
        "ENCUL\xC9S",
        "P\xC9"
        "D\xC9",
        "N\xC8GRE", "N\xC8GRES", "N\xC9GRO", "BITE", "BITES", "CHATTE", "CHATTES", "BORDEL",
        "FOUTRE", "FOUTU", "FOUT", "FOUTAIS", "FOUTAIT", "FOUTAISES", "PISSE", "PISS\xC9", "CHIE",
        "CHI\xC9", "NICHONS",
        "D\xC9"
        "CONN\xC9",
        "TAPETTE",
        // insults
        "TAR\xC9",
        "TAR\xC9"
        "E",
        "TAR\xC9S"};
    const char* const presents[] = {
        // French forms that look English or like names
        "MARIA", "MINA", "RIVER", "JASPER", "TANNER", "HAVE", "ARE", "FOR", "LET", "OUT", "JACK",
        "BOB", "GIRLS", "LOVE", // of se lover, as the snake does
        // ordinary words beside a coarse homograph or stem
        "MANCHE", "FOLLE", "PUNAISE", "SALE", "CHIEN", "CHIENNE",
        ("P\xC9"
         "DALE"), // apart, or the escape would take the D
        "GUEULE", "CHAT", "CHATS", "FOUS", "BANDE", "TARE", "GOURDE",
        // spelt as a French keyboard types them, where Hunspell has the ligature
        "COEUR", "SOEUR", "OEIL"};
    for (const char* mot : absents) {
        EXPECT_FALSE(liste.contains(mot)) << mot;
    }
    for (const char* mot : presents) {
        EXPECT_TRUE(liste.contains(mot)) << mot;
    }
}

INSTANTIATE_TEST_SUITE_P(ListesLivrees, ListesChoisies, testing::ValuesIn(listesChoisies),
                         [](const auto& info) { return std::string(info.param.nom); });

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

// 300 letter draws made as the game makes them, from a table holding only the list.
class Tirages : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_FALSE(std::string(GetParam()).empty())
            << "install wfrench, which the whole dictionary is made of";
    }
    // Loads the list and gives each of 300 draws under a seed to voir, with the table.
    template <typename Voir> void tirer300(unsigned graine, Voir voir) {
        const HasardGraine graineFixe(graine);
        TabListes table;
        initListes(table);
        ASSERT_EQ(chargerFichier(GetParam(), table).echec, Echec::aucun);
        for (int i = 0; i < 300; ++i) {
            std::string lettres;
            ASSERT_TRUE(tirerLettres(hasard().tirage(nbCases), table, lettres));
            voir(lettres, table);
        }
    }
};

TEST_P(Tirages, TroisCentsTiragesMontrentDeuxCentsJeuxDeLettres) {
    for (const unsigned graine : {1u, 2u, 3u}) {
        std::map<std::string, int> vus;
        std::size_t lettresMontrees = 0;
        tirer300(graine, [&](const std::string& lettres, const TabListes&) {
            ++vus[lettres];
            lettresMontrees += lettres.size();
        });
        const auto plusVu = std::max_element(vus.begin(), vus.end(),
                                             [](auto& a, auto& b) { return a.second < b.second; });
        EXPECT_GE(vus.size(), 200u) << "seed " << graine;
        EXPECT_LE(plusVu->second, 9) << plusVu->first << " in more than 3 % of the draws";
        // How the list plays, for its manual page: the letters a draw shows on average.
        RecordProperty("lettres_moyennes_graine_" + std::to_string(graine),
                       std::to_string(static_cast<double>(lettresMontrees) / 300));
    }
}

// What the player meets: the letters drawn, then the check of a French word made of all
// of them, which must score as the anagram it is.
TEST_P(Tirages, LesLettresTireesAcceptentChaqueMotFrancaisQuiLesPrendToutes) {
    ASSERT_FALSE(std::string(TARVELLO_FRANCAIS).empty())
        << "install hunspell and hunspell-fr-comprehensive, which tell the French words";
    for (const unsigned graine : {1u, 2u, 3u}) {
        tirer300(graine, [&](const std::string& lettres, const TabListes& table) {
            const auto anagrammes = francais().parCle.find(lettres);
            if (anagrammes == francais().parCle.end()) {
                return; // the dictionary's own words: no French word of these letters
            }
            for (const std::string& mot : anagrammes->second) {
                EXPECT_EQ(verifierMot(mot, lettres, numeroCase(lettres), numeroCase(lettres),
                                      lettres, table),
                          Verdict::anagramme)
                    << mot << " refused on the letters " << lettres;
            }
        });
    }
}

const char* const nomsDesListes[] = {"MotsCourants", "Vocabulaire", "Dictionnaire"};
const auto nomDeLaListe = [](const testing::TestParamInfo<const char*>& info) {
    return nomsDesListes[info.index];
};

INSTANTIATE_TEST_SUITE_P(ListesLivrees, Listes,
                         testing::Values(TARVELLO_LISTE_COURANTE, TARVELLO_VOCABULAIRE,
                                         TARVELLO_DICTIONNAIRE),
                         nomDeLaListe);

INSTANTIATE_TEST_SUITE_P(ListesLivrees, Tirages,
                         testing::Values(TARVELLO_LISTE_COURANTE, TARVELLO_VOCABULAIRE,
                                         TARVELLO_DICTIONNAIRE),
                         nomDeLaListe);

} // namespace
