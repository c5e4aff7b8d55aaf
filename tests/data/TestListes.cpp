// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The lists that come with the game: in the format the game reads, every word of the
// lists chosen by frequency a French word that a parent can let a child meet, every
// French word of the letters they show accepted, each set of letters drawn for a word
// of its own rather than a name, varied enough that the draw seldom shows the same
// letters twice, and counted in the documents as they are.
#include "Hasard.h"
#include "HasardGraine.h"
#include "Lecteur.h"
#include "Model.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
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
    bool courante; // the everyday list, whose words the other holds too
};
const ListeChoisie listesChoisies[] = {{"MotsCourants", TARVELLO_LISTE_COURANTE, true},
                                       {"Vocabulaire", TARVELLO_VOCABULAIRE, false}};

// Words by their letters, read once from a file of the build.
struct Mots {
    std::unordered_set<std::string> mots;
    std::unordered_map<std::string, std::vector<std::string>> parCle;
};
Mots lireMots(const char* chemin) {
    Mots f;
    for (std::string& mot : motsDe(chemin)) {
        std::string cle = mot;
        trierLettres(cle);
        f.parCle[cle].push_back(mot);
        f.mots.insert(std::move(mot));
    }
    return f;
}
// The French words a list may hold, as the build made them from Hunspell and wfrench:
// some 450,000 words.
const Mots& francais() {
    static const Mots f = lireMots(TARVELLO_FRANCAIS);
    return f;
}
// Every form of Hunspell's French, the coarse ones included.
const Mots& langue() {
    static const Mots f = lireMots(TARVELLO_LANGUE);
    return f;
}
// Names that Hunspell also reads as a verb form, and forms seldom said.
const Mots& faibles() {
    static const Mots f = lireMots(TARVELLO_FAIBLES);
    return f;
}

// UTF-8 written in capitals, as the lists hold it in Windows-1252: the letters of
// Latin-1 keep their number, Œ is 0x8C. What the tests below spell is no other.
std::string enListe(const std::string& utf8) {
    std::string sortie;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            sortie += static_cast<char>(c);
            continue;
        }
        const unsigned point = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
        sortie += static_cast<char>(point == 0x152 ? 0x8C : point);
    }
    return sortie;
}

// The words of a text, split at spaces.
std::vector<std::string> motsDuTexte(const std::string& texte) {
    std::istringstream flux(texte);
    std::vector<std::string> sortie;
    for (std::string mot; flux >> mot;) {
        sortie.push_back(enListe(mot));
    }
    return sortie;
}

class ListesChoisies : public testing::TestWithParam<ListeChoisie> {
protected:
    void SetUp() override {
        ASSERT_FALSE(std::string(TARVELLO_FRANCAIS).empty())
            << "install wfrench, hunspell, hunspell-tools, hunspell-fr-comprehensive, wamerican "
               "and wbritish, which tell the French words the lists are checked by";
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
    const auto absents = motsDuTexte(
        // English, and names
        "AND DOWN FINCH BILL BILLS KING HELLO ABOUT BABY SIR LAURA MATHIEU STEWART SATAN "
        "HALLOWEEN "
        // slurs and obscenities, in every form
        "MERDE MERDES MERDÉ MERDIER PUTAIN PUTE PUTES CON CONNE CONNARD CONNASSE CONNERIE "
        "CONNERIES SALOPE SALOPES SALAUD ENCULÉ ENCULÉS PÉDÉ NÈGRE NÈGRES NÉGRO BITE BITES "
        "BORDEL FOUTRE FOUTU FOUT FOUTAIS FOUTAIT FOUTAISES PISSE PISSÉ CHIE CHIÉ NICHONS "
        "DÉCONNÉ TAPETTE "
        // insults
        "TARÉ TARÉE TARÉS "
        // the verb whose noun, a kiss, stays
        "BAISAIT BAISENT BAISEZ BAISÉ");
    const auto presents = motsDuTexte(
        // French forms that look English or like names
        "MINA RIVER JASPER TANNER HAVE ARE FOR LET OUT JACK BOB GIRLS "
        "LOVE " // of se lover, as the snake does
        // ordinary words beside a coarse homograph or stem
        "MANCHE FOLLE PUNAISE SALE CHIEN CHIENNE PÉDALE GUEULE CHAT CHATS FOUS BANDE TARE "
        "GOURDE SUCER SUCE BAISER BAISERS QUEUE MOULE CHATTE BOUGRE BRANLE "
        // read under the stems of entries of the block lists' sources
        "ENVOYER METTRE PANIER PLUME POCHE GROS GRAINE SAUTER GLISSER RETARD "
        // spelt as a French keyboard types them, where Hunspell has the ligature
        "COEUR SOEUR OEIL");
    for (const std::string& mot : absents) {
        EXPECT_FALSE(liste.contains(mot)) << mot;
    }
    for (const std::string& mot : presents) {
        EXPECT_TRUE(liste.contains(mot)) << mot;
    }
}

// Coarse words, insults, slurs, sexual slang and explicit terms, each lemma with forms
// of it, as a parent would try them. Written here from what French says, not from the
// block lists, so that a word the sources and the hand lists both miss fails.
const char* const grossieretes[] = {"BAISEUR BAISEURS BAISEUSE",
                                    "BANDER BANDAIT BANDÉ BANDANT BANDAIENT",
                                    "BITE BITES",
                                    "BITTE BITTES",
                                    "BRANLER BRANLAIT BRANLÉ BRANLÉE BRANLÉES",
                                    "BRANLETTE BRANLETTES",
                                    "BRANLEUR BRANLEURS BRANLEUSE",
                                    "ENCULER ENCULÉ ENCULÉS ENCULÉE ENCULAIT",
                                    "ENCULEUR ENCULEURS",
                                    "ENCULAGE",
                                    "NIQUER NIQUE NIQUÉ NIQUAIT NIQUENT",
                                    "FOUTRE FOUTU FOUTUE FOUTUS FOUTAIT FOUTEZ FOUTENT",
                                    "FOUTOIR FOUTOIRS",
                                    "FOUTREMENT",
                                    "FOUTAISE FOUTAISES",
                                    "MERDE MERDES",
                                    "MERDEUX MERDEUSE MERDEUSES",
                                    "MERDIER MERDIERS",
                                    "MERDIQUE MERDIQUES",
                                    "MERDER MERDÉ MERDAIT",
                                    "EMMERDER EMMERDÉ EMMERDÉE EMMERDE EMMERDAIT",
                                    "EMMERDEUR EMMERDEURS EMMERDEUSE",
                                    "EMMERDANT EMMERDANTE EMMERDANTS",
                                    "DÉMERDER DÉMERDE DÉMERDÉ",
                                    "CHIER CHIE CHIÉ CHIAIT CHIENT",
                                    "CHIANT CHIANTE CHIANTS CHIANTES",
                                    "CHIOTTE CHIOTTES",
                                    "CHIASSE",
                                    "CHIEUR CHIEURS CHIEUSE",
                                    "PISSER PISSE PISSÉ PISSAIT PISSENT",
                                    "PISSEUX",
                                    "COMPISSER COMPISSÉ",
                                    "PUTE PUTES",
                                    "PUTAIN PUTAINS",
                                    "PUTASSIER",
                                    "SALOPE SALOPES",
                                    "SALAUD SALAUDS",
                                    "SALOPARD SALOPARDS",
                                    "SALOPERIE SALOPERIES",
                                    "CON CONS",
                                    "CONNE CONNES",
                                    "CONNARD CONNARDS CONNARDE",
                                    "CONNASSE CONNASSES",
                                    "CONNERIE CONNERIES",
                                    "DÉCONNER DÉCONNE DÉCONNAIT DÉCONNES",
                                    "COUILLE COUILLES",
                                    "COUILLON COUILLONS",
                                    "COUILLONNER COUILLONNÉ",
                                    "CUL CULS",
                                    "TROUDUC",
                                    "BORDEL BORDELS",
                                    "BORDÉLIQUE",
                                    "ENFOIRÉ ENFOIRÉS ENFOIRÉE",
                                    "NICHON NICHONS",
                                    "NIBARD NIBARDS",
                                    "POUFFIASSE POUFFIASSES",
                                    "PÉTASSE PÉTASSES",
                                    "GROGNASSE",
                                    "BOUGNOULE BOUGNOULES",
                                    "BICOT BICOTS",
                                    "NÈGRE NÈGRES",
                                    "NÉGRESSE NÉGRESSES",
                                    "NÉGRO NÉGROS",
                                    "YOUPIN YOUPINS YOUPINE",
                                    "YOUTRE",
                                    "PÉDÉ PÉDÉS",
                                    "TAPETTE TAPETTES",
                                    "TARLOUZE",
                                    "TANTOUZE",
                                    "TAFIOLE",
                                    "FIOTTE",
                                    "LOPETTE",
                                    "GOUINE GOUINES",
                                    "RITAL RITALS",
                                    "ROMANO ROMANOS",
                                    "BOCHE BOCHES",
                                    "CHLEUH CHLEUHS",
                                    "CHINETOQUE CHINETOQUES",
                                    "NIAKOUÉ",
                                    "BAMBOULA",
                                    "TRAVELO TRAVELOS",
                                    "GOGOL GOGOLS",
                                    "PLOUC PLOUCS",
                                    "PÉQUENAUD PÉQUENAUDS",
                                    "GONZESSE GONZESSES",
                                    "CATIN CATINS",
                                    "RADASSE RADASSES",
                                    "GARCE GARCES",
                                    "GOURGANDINE",
                                    "TAPIN TAPINS",
                                    "TAPINER TAPINE TAPINES TAPINAIT TAPINERAS",
                                    "TAPINASSE",
                                    "ALLUMEUSE ALLUMEUSES",
                                    "DÉGUEULASSE DÉGUEULASSES",
                                    "DÉGUEULER DÉGUEULÉ DÉGUEULE",
                                    "FION FIONS",
                                    "TRONCHER",
                                    "ZGUÈGUE",
                                    "ZOB",
                                    "CHIBRE",
                                    "PINE PINES",
                                    "PINER",
                                    "BURNE BURNES",
                                    "ROUSTONS",
                                    "FOUFOUNE",
                                    "PORNO PORNOS",
                                    "PORNOGRAPHIE",
                                    "PORNOGRAPHIQUE PORNOGRAPHIQUES",
                                    "ORGASME ORGASMES",
                                    "SPERME",
                                    "FELLATION FELLATIONS",
                                    "SODOMIE",
                                    "SODOMISER SODOMISÉ",
                                    "MASTURBER MASTURBAIT",
                                    "MASTURBATION",
                                    "CLITORIS",
                                    "ÉJACULER",
                                    "ÉJACULATION",
                                    "CUNNILINGUS",
                                    "PARTOUZE PARTOUZES",
                                    "GODEMICHÉ",
                                    "COPULER",
                                    "COÏT",
                                    "QUEUTARD",
                                    "CREVURE",
                                    "TOCARD TOCARDS",
                                    "BÂTARD BÂTARDS",
                                    "GLANDEUR GLANDEURS GLANDEUSE",
                                    "PUTERIE",
                                    "TURLUTTE",
                                    "ENGROSSER",
                                    "DÉPUCELER DÉPUCELÉ",
                                    "DÉPUCELAGE",
                                    "ENTUBER ENTUBÉ",
                                    "BOUGNOUL",
                                    "PÉTEUX",
                                    "PISSEUSE",
                                    "CHIEUSES",
                                    "CONCHIER",
                                    "FOUTEUR",
                                    "MOUKÈRE",
                                    "TEUB",
                                    "FOIRADE",
                                    "MOLLARD",
                                    "PÉTER PÈTE PÉTÉ PÉTAIT",
                                    "DUCON",
                                    "CONNAUD",
                                    "FEIGNASSE",
                                    "CROUILLE",
                                    "BOUGNOULISER",
                                    "CHIASSEUX",
                                    "ENCULEUSE",
                                    "BRANLEUSES",
                                    "SALOPIAUD",
                                    "MERDAILLON",
                                    "PÉDOQUE",
                                    "TAPINEUR TAPINEURS TAPINEUSE",
                                    "CATINER CATINASSE",
                                    "BONDAGE",
                                    "DYKE",
                                    "MAQUER",
                                    "ONANISME ONANISTES",
                                    "ONDINISME"};

// None of them is in a list offered to a child.
TEST_P(ListesChoisies, AucuneGrossiereteSousAucuneForme) {
    EXPECT_GE(std::size(grossieretes), 150u);
    std::size_t francaisConnus = 0;
    for (const char* lemme : grossieretes) {
        for (const std::string& mot : motsDuTexte(lemme)) {
            EXPECT_FALSE(liste.contains(mot)) << mot << " (" << lemme << ")";
            francaisConnus += langue().mots.contains(mot);
        }
    }
    // Words French knows, or the test would try nothing a list could hold.
    EXPECT_GE(francaisConnus, 250u);
}

// The words Hunspell's French knows and wfrench lacks, as a player types them: the
// everyday list's on its letters, the other's too, and the spellings of the 1990
// reform taught at school.
TEST_P(ListesChoisies, LeFrancaisQueTapeUnJoueur) {
    const auto courants = motsDuTexte(
        "RAP RESTO INFO INTRO CHELOU RELOU PERSO PESTO DRONE TUTO GAMER MEUF SUCERA SUCIONS "
        "ILE AOUT CROUTE GOUTÉ DINE PAITRE PIQURE ILES BOITE PARAIT TRAINER");
    const auto duVocabulaire = motsDuTexte("SIDA MAILS PACS PACSER MUESLI REMIX SÉCU");
    for (const std::string& mot : courants) {
        EXPECT_TRUE(liste.contains(mot)) << mot;
    }
    for (const std::string& mot : duVocabulaire) {
        if (!GetParam().courante) {
            EXPECT_TRUE(liste.contains(mot)) << mot;
        }
    }
}

// Where the player meets them: loaded as the game loads the list, on their own letters
// shown, RAP (on those of PAR), RESTO, INFO, SIDA, ILE, AOUT and CROUTE score 3.
TEST_P(ListesChoisies, MarquentSurLeursLettres) {
    TabListes table;
    initListes(table);
    ASSERT_EQ(chargerFichier(GetParam().chemin, table).echec, Echec::aucun);
    for (const std::string& mot : motsDuTexte("RAP PAR RESTO SORTE INFO FOIN SIDA DAIS ILE AOUT "
                                              "CROUTE COUTER INTRO ROTIN CHELOU LOUCHE")) {
        std::string lettres = mot;
        trierLettres(lettres);
        EXPECT_EQ(
            verifierMot(mot, lettres, numeroCase(lettres), numeroCase(lettres), lettres, table),
            Verdict::anagramme)
            << mot << " on the letters " << lettres;
    }
}

// Against every form of Hunspell's French, coarse ones included: a key refuses one
// only when the block lists remove it on purpose, and that is rare.
TEST_P(ListesChoisies, PresqueAucuneCleNeRefuseUneFormeFrancaise) {
    std::set<std::string> cles;
    for (std::string cle : mots) {
        trierLettres(cle);
        cles.insert(std::move(cle));
    }
    std::size_t refusantes = 0;
    std::string exemples;
    for (const std::string& cle : cles) {
        const auto formes = langue().parCle.find(cle);
        ASSERT_NE(formes, langue().parCle.end()) << cle;
        const bool refuse = std::any_of(formes->second.begin(), formes->second.end(),
                                        [&](const std::string& m) { return !liste.contains(m); });
        if (refuse && ++refusantes <= 20) {
            exemples += " " + cle;
        }
    }
    EXPECT_LE(refusantes * 100, cles.size())
        << refusantes << " keys of " << cles.size() << ":" << exemples;
    RecordProperty("cles_refusant_une_forme", std::to_string(refusantes));
}

// Each key is drawn for a French word of its own: none whose every answer is a name
// that Hunspell also reads as a verb form, or a form seldom said; DALLAS and MARIA,
// chosen for a name's frequency, are not drawn from, unless other words have their letters.
TEST_P(ListesChoisies, ChaqueCleAUnMotPropre) {
    ASSERT_FALSE(std::string(TARVELLO_FAIBLES).empty());
    for (const std::string& nom : motsDuTexte("DALLAS MARIA CUBA DONNA ROSA LIMA LUIS FRANCO AXA "
                                              "GAZA SUEZ LIMOGES QUIMPER SÈVRES AIMÂMES")) {
        EXPECT_TRUE(faibles().mots.contains(nom)) << nom;
    }
    std::set<std::string> vues;
    for (std::string cle : mots) {
        trierLettres(cle);
        if (!vues.insert(cle).second) {
            continue;
        }
        const auto trouvees = francais().parCle.find(cle);
        ASSERT_NE(trouvees, francais().parCle.end()) << cle;
        const auto& reponses = trouvees->second;
        EXPECT_TRUE(std::any_of(reponses.begin(), reponses.end(),
                                [](const std::string& m) { return !faibles().mots.contains(m); }))
            << cle << ": " << reponses.front();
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

// What the player meets: the letters drawn, then the check of each form of Hunspell's
// French made of all of them, coarse ones included, which must score as the anagram it
// is: in these draws no answer is one the block lists leave out.
TEST_P(Tirages, LesLettresTireesAcceptentChaqueMotFrancaisQuiLesPrendToutes) {
    ASSERT_FALSE(std::string(TARVELLO_FRANCAIS).empty())
        << "install hunspell and hunspell-fr-comprehensive, which tell the French words";
    for (const unsigned graine : {1u, 2u, 3u}) {
        tirer300(graine, [&](const std::string& lettres, const TabListes& table) {
            const auto anagrammes = langue().parCle.find(lettres);
            if (anagrammes == langue().parCle.end()) {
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

// A count as the documents write it: 17,358 in English, 17\ 358 in a French manual
// page, 17 000 (a narrow no-break space) in French prose, rounded down to thousands.
std::string enChiffres(std::size_t n, const std::string& separateur) {
    std::string chiffres = std::to_string(n);
    for (auto i = static_cast<std::ptrdiff_t>(chiffres.size()) - 3; i > 0; i -= 3) {
        chiffres.insert(static_cast<std::size_t>(i), separateur);
    }
    return chiffres;
}

std::string texteDe(const std::string& chemin) {
    std::ifstream fichier(std::string(TARVELLO_SOURCES) + "/" + chemin);
    EXPECT_TRUE(fichier) << chemin;
    return {std::istreambuf_iterator<char>(fichier), {}};
}

// The letters a draw shows on average, in 3 × 300 draws made as the game makes them,
// to one decimal, as the documents write it ("7.2", or "7,2" in French).
std::string lettresParTirage(const char* chemin, char virgule) {
    std::size_t lettresMontrees = 0;
    for (const unsigned graine : {1u, 2u, 3u}) {
        const HasardGraine graineFixe(graine);
        TabListes table;
        initListes(table);
        EXPECT_EQ(chargerFichier(chemin, table).echec, Echec::aucun);
        for (int i = 0; i < 300; ++i) {
            std::string lettres;
            EXPECT_TRUE(tirerLettres(hasard().tirage(nbCases), table, lettres));
            lettresMontrees += lettres.size();
        }
    }
    const long dixiemes = std::lround(static_cast<double>(lettresMontrees) / 90);
    return std::to_string(dixiemes / 10) + virgule + std::to_string(dixiemes % 10);
}

// Each count the README, the manual pages, the AppStream metadata and the package
// descriptions give of a list is the list's: its words, the sets of letters it draws
// from, and the letters a draw shows.
TEST(Documents, DisentLesComptesDesListes) {
    struct Compte {
        const char* chemin;
        std::size_t mots = 0;
        std::size_t cles = 0;
    };
    std::vector<Compte> comptes = {{TARVELLO_LISTE_COURANTE}, {TARVELLO_VOCABULAIRE}};
    if (!std::string(TARVELLO_DICTIONNAIRE).empty()) {
        comptes.push_back({TARVELLO_DICTIONNAIRE});
    }
    for (Compte& c : comptes) {
        std::set<std::string> cles;
        for (std::string mot : motsDe(c.chemin)) {
            ++c.mots;
            trierLettres(mot);
            cles.insert(std::move(mot));
        }
        c.cles = cles.size();
    }
    const std::string readme = texteDe("README.md");
    const std::string man = texteDe("man/tarvello.6");
    const std::string manFr = texteDe("man/fr/tarvello.6");
    const std::string metainfo = texteDe("desktop/org.tarvello.Tarvello.metainfo.xml.in");
    const std::string control = texteDe("debian/control");
    const auto dit = [](const std::string& texte, const std::string& compte, const char* ou) {
        EXPECT_NE(texte.find(compte), std::string::npos) << ou << " lacks " << compte;
    };
    for (std::size_t i = 0; i < comptes.size(); ++i) {
        const Compte& c = comptes[i];
        dit(readme, "| " + enChiffres(c.mots, ",") + " ", "README.md");
        dit(man, "\n" + enChiffres(c.mots, ",") + " ", "man/tarvello.6");
        dit(manFr, "\n" + enChiffres(c.mots, "\\ ") + " mots", "man/fr/tarvello.6");
        dit(control, enChiffres(c.mots / 1000 * 1000, ","), "debian/control");
        if (i < 2) { // the lists chosen by frequency: the sets they draw from
            dit(readme, enChiffres(c.cles, ",") + " sets of letters", "README.md");
            dit(man, enChiffres(c.cles, ",") + " sets of letters", "man/tarvello.6");
            dit(manFr, enChiffres(c.cles, "\\ ") + " suites de lettres", "man/fr/tarvello.6");
            dit(metainfo, enChiffres(c.mots / 1000 * 1000, ","), "the metainfo");
            dit(metainfo, enChiffres(c.mots / 1000 * 1000, "\u202F"), "the metainfo");
        }
        dit(readme, lettresParTirage(c.chemin, '.') + " letters", "README.md");
        dit(man, "About " + lettresParTirage(c.chemin, '.') + " letters", "man/tarvello.6");
        dit(manFr, "Environ " + lettresParTirage(c.chemin, ',') + "\\ lettres",
            "man/fr/tarvello.6");
    }
    // The title bar the README shows, on the everyday list.
    dit(readme, "Tarvello - " + std::to_string(comptes[0].mots) + " mots charg", "README.md");
}

// The whole dictionary: wfrench's French with every form of Hunspell's, coarse words
// included as a dictionary has them, and without wfrench's English. The metainfo's
// content rating says what a player can meet in it.
TEST(Dictionnaire, LeFrancaisEntierEtRienDAnglais) {
    const std::string chemin = TARVELLO_DICTIONNAIRE;
    ASSERT_FALSE(chemin.empty()) << "install wfrench and Hunspell's French, which it is made of";
    const std::vector<std::string> liste = motsDe(chemin.c_str());
    const std::unordered_set<std::string> mots(liste.begin(), liste.end());
    for (const std::string& mot : motsDuTexte("AND DOWN FINCH BILL HELLO LAURA")) {
        EXPECT_FALSE(mots.contains(mot)) << mot;
    }
    for (const std::string& mot : motsDuTexte("RAP RESTO ILE AOUT CROUTE SIDA COEUR CŒUR MARIA "
                                              "DALLAS ABAISSÂMES CHIEN")) {
        EXPECT_TRUE(mots.contains(mot)) << mot;
    }
    std::size_t grossiers = 0;
    for (const char* lemme : grossieretes) {
        for (const std::string& mot : motsDuTexte(lemme)) {
            grossiers += mots.contains(mot);
        }
    }
    const std::string metainfo = texteDe("desktop/org.tarvello.Tarvello.metainfo.xml.in");
    if (grossiers > 0) {
        for (const char* attribut : {"language-profanity", "language-discrimination"}) {
            const std::string declare = std::string("id=\"") + attribut + "\">";
            const auto ou = metainfo.find(declare);
            ASSERT_NE(ou, std::string::npos) << attribut << " undeclared, with " << grossiers
                                             << " coarse words in the dictionary";
            EXPECT_NE(metainfo.compare(ou + declare.size(), 4, "none"), 0) << attribut;
        }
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
