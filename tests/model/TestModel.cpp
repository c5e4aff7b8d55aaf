// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Cles.h"
#include "HasardScripte.h"
#include "Lecteur.h"
#include "Model.h"
#include "PagesComptees.h"
#include "Reference.h"
#include "Registre.h"
#include "SourceMemoire.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace {

// One hash example: the text, its expected 16-bit hash and the bucket that hash leads to. For
// "ABC" the hash goes 65, then 65 * 32 + 66 = 2146, then 2146 * 32 + 67 = 68739, which less 65535
// leaves 3204.
struct CasHachage {
    std::string texte;
    std::uint16_t hache;
    std::uint16_t numero;

    // GoogleTest finds this by argument-dependent lookup and calls it to show a case. Without it
    // the struct would be dumped as raw bytes, pointers included; the size also keeps non-ASCII
    // text out of the output.
    friend void PrintTo(const CasHachage& c, std::ostream* os) {
        *os << c.texte.size() << " octets";
    }
};

class Hachage : public testing::TestWithParam<CasHachage> {};

TEST_P(Hachage, DonneLeHacheEtLaCaseAttendus) {
    EXPECT_EQ(hacher(GetParam().texte), GetParam().hache);
    // Buckets for keys start at 1, so the empty text, whose hash is 0, expects bucket 1. For
    // "ACHT", 38261 comes down by 27000 and up by one, to 11262.
    EXPECT_EQ(numeroCase(GetParam().texte), GetParam().numero);
}

INSTANTIATE_TEST_SUITE_P(Exemples, Hachage,
                         testing::Values(CasHachage{"", 0, 1}, CasHachage{"A", 65, 66},
                                         CasHachage{"ABC", 3204, 3205},
                                         CasHachage{"ACHT", 38261, 11262},
                                         // bytes count as unsigned, and the sum wraps at 65535
                                         CasHachage{"\xFF\xFF\xFF\xFF", 40290, 13291}));

TEST(HachageLong, NeCompteQueLaLongueurModulo65536) {
    // The length is taken modulo 65536, so 65536 letters count as none and 65537 count as one.
    EXPECT_EQ(hacher(std::string(65536, 'A')), 0);
    EXPECT_EQ(hacher(std::string(65537, 'A')), hacher("A"));
    std::string long70000(70000, 'B');
    // The distinct start shows which bytes count. In a text of 'B' alone, the first 4464 bytes and
    // the last 4464 would hash alike.
    long70000.replace(0, 3, "ABC");
    EXPECT_EQ(hacher(long70000), hacher(long70000.substr(0, 70000 - 65536)));
    // 70000 - 65536 = 4464 bytes count, so a prefix one byte longer must give another hash.
    EXPECT_NE(hacher(long70000), hacher(long70000.substr(0, 4465)));
}

// The hash as defined, the remainder taken at every byte, against the one in use.
TEST(HachageLong, EgaleLaDefinitionOctetParOctet) {
    // A fixed seed gives the same bytes on every run, so a failing length can be replayed.
    std::mt19937 g(5);
    // The lengths sit on both sides of 8, 16 and 65536; at 65537 a single byte counts.
    for (const std::size_t longueur : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 100u, 65535u, 65537u}) {
        std::string s(longueur, '\0');
        for (char& c : s) {
            c = static_cast<char>(g());
        }
        std::uint32_t h = 0;
        for (std::size_t i = 0; i < longueur % 65536; ++i) {
            // The remainder keeps h below 65535, so h * 32 + 255 stays near two million and cannot
            // overflow 32 bits. The cast matters where char is signed: byte 0xFF must add 255, not
            // take away 1.
            h = (h * 32 + static_cast<unsigned char>(s[i])) % 65535;
        }
        EXPECT_EQ(hacher(s), h) << longueur;
    }
}

TEST(TrierLettres, RangeLesOctetsParValeurNonSignee) {
    // Compared as signed char, 0xC9 would be negative and come before 'T'. The text with a zero
    // byte is given its length, because a plain literal would stop at that byte.
    const std::vector<std::pair<std::string, std::string>> cas = {
        {"", ""},
        {"A", "A"},
        {"CHAT", "ACHT"},
        {"chat", "acht"},
        {"zA", "Az"},               // upper case before lower case
        {"\xC9T\xC9", "T\xC9\xC9"}, // accented letters after ASCII
        {"\x80\x01\xFF\x7F", "\x01\x7F\x80\xFF"},
        {std::string("B\0A", 3), std::string("\0AB", 3)},
    };
    // The pair is copied, not bound by reference, since trierLettres sorts its argument in place
    // and the table of cases is const.
    for (auto [avant, apres] : cas) {
        trierLettres(avant);
        EXPECT_EQ(avant, apres);
    }
}

// Every length up to past each change of method, then long texts; bytes drawn from a
// few values (many ties, both ends of the range) or from all of them.
TEST(TrierLettres, TrieCommeStdSortATouteLongueur) {
    std::vector<std::size_t> longueurs(70);
    // Fills in the lengths 0 to 69; the two long ones are appended after them.
    std::iota(longueurs.begin(), longueurs.end(), 0);
    longueurs.insert(longueurs.end(), {1000, 1u << 20});
    // The literal is split so that the hex escape ends at FF; otherwise the 'A' and 'E' that
    // follow would be read as more hex digits. The explicit length 7 is needed because the first
    // byte is zero.
    const std::string peuDeValeurs("\x00\x7F\x80\xFF"
                                   "AE\xC9",
                                   7);
    std::mt19937 g(7);
    for (const std::size_t longueur : longueurs) {
        for (const bool toutes : {false, true}) {
            std::string s(longueur, '\0');
            for (char& c : s) {
                c = toutes ? static_cast<char>(g()) : peuDeValeurs[g() % peuDeValeurs.size()];
            }
            // The expected text is worked out before the call, which overwrites s.
            const std::string attendu = trie(s);
            trierLettres(s);
            EXPECT_EQ(s, attendu) << longueur << (toutes ? " bytes" : " few values");
        }
    }
}

// Short words in a buffer that holds other bytes past them, below the word's own: only
// the word's bytes are sorted.
TEST(TrierLettres, NeLitRienAuDelaDuMot) {
    for (std::size_t longueur = 0; longueur <= 17; ++longueur) {
        std::string s(64, '\x01');
        // Shrinking a string keeps its buffer, so the old 0x01 bytes remain beyond the new end.
        // They are lower than 'A' and 'Z', so a sort that took them in would bring them to the
        // front of the word.
        s.resize(longueur);
        std::fill(s.begin(), s.end(), 'Z');
        if (longueur > 0) {
            s.front() = 'A';
        }
        trierLettres(s);
        EXPECT_EQ(s.size(), longueur);
        EXPECT_EQ(s, trie(s)) << longueur;
        // The order check above compares s with its own sorted form, so it would accept a foreign
        // byte in sorted position; this one looks for that byte.
        EXPECT_EQ(s.find('\x01'), std::string::npos) << longueur;
    }
}

// Fixture whose table has its heads in place before each test body runs, as GoogleTest builds a
// new fixture object per test. Its helpers copy the chains into vectors, so that order and repeats
// can be compared at once.
class Table : public testing::Test {
protected:
    Table() { initListes(table); }

    const Liste& tete(int numero) const { return *table[static_cast<std::size_t>(numero)]; }

    // Starts at the head's suivant because the head is not a key: its own text holds the number of
    // keys in the bucket.
    std::vector<std::string> cles(int numero) const {
        std::vector<std::string> v;
        for (const Liste* k = tete(numero).suivant; k != nullptr; k = k->suivant) {
            v.push_back(k->texte.str());
        }
        return v;
    }

    // Words are linked through mots, both from the key to its first word and from one word to the
    // next, whereas keys are linked through suivant.
    std::vector<std::string> mots(const Liste& cle) const {
        std::vector<std::string> v;
        for (const Liste* w = cle.mots; w != nullptr; w = w->mots) {
            v.push_back(w->texte.str());
        }
        return v;
    }

    TabListes table;
};

void verifierTetesVides(const TabListes& table) {
    for (std::size_t i = 0; i < TabListes::taille; ++i) {
        ASSERT_NE(table[i], nullptr);
        EXPECT_EQ(table[i]->texte, "0") << i;
        EXPECT_EQ(table[i]->suivant, nullptr) << i;
        EXPECT_EQ(table[i]->mots, nullptr) << i;
        EXPECT_FALSE(table[i]->disponible()) << i;
        EXPECT_EQ(table.nbCles(i), 0u) << i;
    }
    EXPECT_EQ(table.nbListes(), TabListes::taille);
}

// Every key of the table, bucket by bucket, with its words.
std::vector<std::vector<std::string>> contenu(const TabListes& table) {
    std::vector<std::vector<std::string>> v;
    for (std::size_t i = 0; i < TabListes::taille; ++i) {
        for (const Liste* k = table[i]->suivant; k != nullptr; k = k->suivant) {
            // A row opens with the head's text, then the key, then its words, such as "1", "ACHT",
            // "CHAT", "TACH". Comparing two tables thus covers counts and order as well as
            // content.
            v.push_back({table[i]->texte.str(), k->texte.str()});
            for (const Liste* w = k->mots; w != nullptr; w = w->mots) {
                v.back().push_back(w->texte.str());
            }
        }
    }
    return v;
}

TEST_F(Table, CommenceParDesTetesVides) {
    verifierTetesVides(table);
}

// initListes keeps the heads of the table it empties, as a harness that empties one
// table between runs asks it to: it must then be a new table in all a game sees, its
// heads, its keys, its draws and its memory, over several blocks.
TEST(TableReprise, UnNouveauJeuRendLaTableCommeNeuve) {
    HasardScripte hasard;
    std::string liste;
    std::size_t nbMots = 0;
    for (const auto& [numero, cles] : clesParCase()) {
        for (std::size_t k = 0; k < cles.size() && nbMots < 100000; ++k, nbMots += 2) {
            // Each key gives two words, itself and its first three letters reversed, so both
            // normally share one key. Keys need at least three letters here.
            liste += cles[k] + " " + std::string{cles[k][2], cles[k][1], cles[k][0]} + " ";
        }
    }
    auto charger = [&liste](TabListes& table) {
        SourceMemoire source(liste, 1 << 16);
        chargerMots(source, table);
    };
    TabListes neuve;
    initListes(neuve);
    // Measured with the heads in place but before any word is loaded: this is the ceiling for a
    // table that has been emptied.
    const std::size_t octetsNeuve = neuve.octetsEnUsage();
    charger(neuve);
    TabListes reprise;
    initListes(reprise);
    // Two rounds, so that a table already emptied once is filled, drawn from and emptied again.
    for (int partie = 0; partie < 2; ++partie) {
        charger(reprise);
        std::string lettres;
        for (int i = 0; i < 100; ++i) {
            // Draws start from buckets 0, 200 and so on up to 19800. They leave drawn keys behind,
            // which the next initListes must clear along with the rest.
            ASSERT_TRUE(tirerLettres(i * 200, reprise, lettres));
        }
        ASSERT_GT(reprise.nbListes(), 2 * Registre::parBloc);
        initListes(reprise);
        verifierTetesVides(reprise);
        EXPECT_LE(reprise.octetsEnUsage(), octetsNeuve) << "more kept than a new table holds";
        // The index is a separate way to reach keys, so empty chains alone do not prove that a
        // lookup finds nothing.
        EXPECT_EQ(reprise.chercherCle(numeroCase("!!!"), "!!!"), nullptr);
        EXPECT_FALSE(tirerLettres(0, reprise, lettres));
    }
    charger(reprise);
    // The reused table has now been loaded a third time and the new one once; keys, words, order,
    // record count and bytes must still match.
    EXPECT_EQ(contenu(reprise), contenu(neuve));
    EXPECT_EQ(reprise.nbListes(), neuve.nbListes());
    EXPECT_EQ(reprise.octetsEnUsage(), neuve.octetsEnUsage());
}

TEST_F(Table, RangeLesAnagrammesSousUneSeuleCle) {
    rangerMot("CHAT", table);
    rangerMot("TACH", table);
    EXPECT_EQ(tete(11262).texte, "1");
    ASSERT_EQ(cles(11262), std::vector<std::string>{"ACHT"});
    const Liste& cle = *tete(11262).suivant;
    EXPECT_TRUE(cle.disponible());
    EXPECT_EQ(mots(cle), (std::vector<std::string>{"CHAT", "TACH"}));
    EXPECT_FALSE(cle.mots->disponible());
}

TEST_F(Table, AjouteEnFinDeChaineSansLaParcourir) {
    const std::vector<std::string> lus = {"CHAT", "TACH", "CHAT", "HACT", "TACH"};
    for (const std::string& mot : lus) {
        rangerMot(mot, table);
    }
    EXPECT_EQ(mots(*tete(11262).suivant), lus);
    // The next word is reached through mots, so suivant on a first word is a separate link. Here
    // it must lead to a record reading TACH, the text of the last word filed.
    EXPECT_EQ(tete(11262).suivant->mots->suivant->texte, "TACH");
}

TEST_F(Table, RangeDeuxFoisLeMemeMotSansNouvelleCle) {
    rangerMot("CHAT", table);
    rangerMot("CHAT", table);
    EXPECT_EQ(tete(11262).texte, "1");
    EXPECT_EQ(mots(*tete(11262).suivant), (std::vector<std::string>{"CHAT", "CHAT"}));
}

// A word filed alone goes into the room the table has: it takes no pages of its own
// from the system, as it did when each such word was a load of one word.
TEST_F(Table, UnMotRangeSeulNePrendAucunePageAuSysteme) {
    rangerMot("CHAT", table); // the index's first slots
    PagesComptees comptees;
    const PagesInstallees installees(comptees);
    for (int i = 0; i < 1000; ++i) {
        rangerMot("MOT" + std::to_string(i), table);
    }
    EXPECT_EQ(comptees.prises, 0);
    for (int i = 0; i < 1000; ++i) {
        const std::string mot = "MOT" + std::to_string(i);
        std::string cle = mot;
        trierLettres(cle);
        EXPECT_EQ(verifierMot(mot, cle, numeroCase(cle), 0, "", table), Verdict::motValable) << mot;
    }
}

TEST_F(Table, UneCleTireeLeResteMemeAvecUnNouveauMot) {
    rangerMot("CHAT", table);
    std::string lettres;
    ASSERT_TRUE(tirerLettres(11262, table, lettres)); // drawn as the game draws it
    ASSERT_EQ(lettres, "ACHT");
    rangerMot("TACH", table);
    EXPECT_FALSE(table[11262]->suivant->disponible());
    EXPECT_EQ(mots(*tete(11262).suivant).size(), 2u);
}

TEST_F(Table, DistingueMajusculesEtMinuscules) {
    rangerMot("chat", table);
    const int numero = numeroCase("acht");
    EXPECT_NE(numero, 11262);
    EXPECT_EQ(cles(numero), std::vector<std::string>{"acht"});
    EXPECT_EQ(tete(11262).texte, "0");
}

TEST_F(Table, EnchaineLesClesDUneMemeCaseDansLOrdre) {
    const int numero = premiereSuiteDeCases({3});
    // These candidates are already sorted keys, so each one filed as a word becomes its own key,
    // and the chain can be compared with them directly.
    const auto& candidates = clesDeCase(numero);
    for (int k = 0; k < 3; ++k) {
        rangerMot(candidates[static_cast<std::size_t>(k)], table);
        EXPECT_EQ(tete(numero).texte, std::to_string(k + 1));
    }
    // Repeating the middle key must neither raise the count nor move it in the chain.
    rangerMot(candidates[1], table);
    EXPECT_EQ(tete(numero).texte, "3");
    EXPECT_EQ(cles(numero), (std::vector<std::string>(candidates.begin(), candidates.begin() + 3)));
}

TEST_F(Table, NEcritJamaisDansLaTeteZero) {
    // Bucket 1 is the lowest that a hash leads to, and the empty word lands there too, so this
    // tries the edge next to head 0.
    for (const std::string& cle : clesDeCase(1)) {
        rangerMot(cle, table);
    }
    rangerMot("", table);
    EXPECT_EQ(tete(0).texte, "0");
    EXPECT_EQ(tete(0).suivant, nullptr);
}

class Verification : public Table {
protected:
    Verification() {
        for (const char* mot : {"CHAT", "TACH", "CHIEN", "NICHE", "chat"}) {
            rangerMot(mot, table);
        }
    }

    Verdict verifier(std::string mot, const std::string& lettres) {
        std::string cle = mot;
        trierLettres(cle);
        return verifierMot(mot, cle, numeroCase(cle), numeroCase(lettres), lettres, table);
    }
};

TEST_F(Verification, ClasseLeMotTapeSelonLesLettresMontrees) {
    struct Cas {
        const char* mot;
        const char* lettres;
        Verdict code;
    };
    const Cas cas[] = {
        {"CHAT", "ACHT", Verdict::anagramme},
        {"TACH", "ACHT", Verdict::anagramme},
        {"NICHE", "CEHIN", Verdict::anagramme},
        {"CHIEN", "ACHT", Verdict::motValable},
        {"ACHT", "ACHT", Verdict::motInconnu}, // the letters as shown are no word
        {"CHATS", "ACHST", Verdict::motInconnu},
        {"", "ACHT", Verdict::motInconnu},
        {"", "", Verdict::motInconnu},
        {"chat", "ACHT", Verdict::motValable}, // the lower-case list word has its own key
        {"Chat", "ACHT", Verdict::motInconnu},
        {"CHAT", "", Verdict::motValable},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(verifier(c.mot, c.lettres), c.code) << c.mot << " / " << c.lettres;
    }
}

TEST_F(Verification, UneAutreCleDeLaMemeCaseNEstPasUneAnagramme) {
    const int numero = premiereSuiteDeCases({2});
    const std::string& montree = clesDeCase(numero)[0];
    const std::string& voisine = clesDeCase(numero)[1];
    rangerMot(montree, table);
    rangerMot(voisine, table);
    EXPECT_EQ(verifier(voisine, montree), Verdict::motValable);
    EXPECT_EQ(verifier(montree, montree), Verdict::anagramme);
}

TEST_F(Verification, IgnoreLesDrapeauxDeTirage) {
    // Every key of the bucket drawn, one draw each, as the game draws them.
    std::string lettres;
    for (std::size_t n = table.nbCles(11262); n > 0; --n) {
        ASSERT_TRUE(tirerLettres(11262, table, lettres));
    }
    for (const Liste* k = table[11262]->suivant; k != nullptr; k = k->suivant) {
        ASSERT_FALSE(k->disponible());
    }
    EXPECT_EQ(verifier("CHAT", "ACHT"), Verdict::anagramme);
}

} // namespace

namespace {

// A list of n words drawn from few letters, so that keys repeat, anagrams share a key,
// words come again and buckets hold several keys; and the words of a first part that
// the table holds before the load.
struct CasEquivalence {
    std::size_t nbMots;
    std::size_t dejaRanges;
    friend void PrintTo(const CasEquivalence& c, std::ostream* os) {
        *os << c.nbMots << " words, " << c.dejaRanges << " filed before";
    }
};

class ChargementCommeAjouterMot : public testing::TestWithParam<CasEquivalence> {};

// Every bucket as the game sees it: its head's count, its keys in their order, each
// with its words in theirs; and the counts the draw reads.
void comparerTables(const TabListes& chargee, const TabListes& motAMot) {
    EXPECT_EQ(contenu(chargee), contenu(motAMot));
    EXPECT_EQ(chargee.nbListes(), motAMot.nbListes());
    EXPECT_EQ(chargee.nbClesEnTout(), motAMot.nbClesEnTout());
    EXPECT_EQ(chargee.nbClesDisponibles(), motAMot.nbClesDisponibles());
    for (std::size_t i = 0; i < TabListes::taille; ++i) {
        ASSERT_EQ(chargee.nbCles(i), motAMot.nbCles(i)) << i;
        ASSERT_EQ(chargee.caseOccupeeApres(i), motAMot.caseOccupeeApres(i)) << i;
        ASSERT_EQ(chargee.caseMultipleApres(i), motAMot.caseMultipleApres(i)) << i;
        for (const Liste* k = motAMot[i]->suivant; k != nullptr; k = k->suivant) {
            const Liste* trouvee = chargee.chercherCle(i, k->texte);
            ASSERT_NE(trouvee, nullptr) << k->texte.str();
            EXPECT_EQ(trouvee->disponible(), k->disponible());
            // The first word knows the last of its key, in both.
            EXPECT_EQ(trouvee->mots->suivant == nullptr, k->mots->suivant == nullptr);
        }
    }
}

TEST_P(ChargementCommeAjouterMot, DonneLaMemeTable) {
    std::mt19937 g(static_cast<unsigned>(GetParam().nbMots));
    std::vector<std::string> mots;
    for (std::size_t n = 0; n < GetParam().nbMots; ++n) {
        if (n > 10 && g() % 4 == 0) {
            mots.push_back(mots[g() % mots.size()]); // a word again
            continue;
        }
        std::string mot(2 + g() % 7, 'A');
        for (char& c : mot) {
            c = "AEINRST\xC9"[g() % 8];
        }
        mots.push_back(mot);
    }
    mots.push_back(std::string(40, 'Z')); // a key past the sort's register
    mots.push_back(std::string(40, 'Z'));
    const std::size_t avant = std::min(GetParam().dejaRanges, mots.size());
    TabListes chargee;
    TabListes motAMot;
    initListes(chargee);
    initListes(motAMot);
    std::string liste;
    for (std::size_t n = 0; n < mots.size(); ++n) {
        std::string cle = mots[n];
        trierLettres(cle);
        const int numero = numeroCase(cle);
        ajouterMot(cle, mots[n], numero, motAMot);
        if (n < avant) {
            ajouterMot(cle, mots[n], numero, chargee);
        } else {
            liste += mots[n] + " ";
        }
    }
    SourceMemoire source(liste, 1000);
    const ResultatLecture r = chargerMots(source, chargee);
    ASSERT_EQ(r.echec, Echec::aucun);
    ASSERT_EQ(r.compte, static_cast<std::int64_t>(mots.size() - avant));
    comparerTables(chargee, motAMot);
}

// A few keys, a bucket's head counted for one or two, and many, for dozens.
INSTANTIATE_TEST_SUITE_P(Tailles, ChargementCommeAjouterMot,
                         testing::Values(CasEquivalence{300, 0}, CasEquivalence{300, 120},
                                         CasEquivalence{60000, 0}, CasEquivalence{60000, 20000}));

// A load stopped by what runs after a word, as the game stops one when its window
// closes, ends with a table that holds a first part of the list exactly as filing those
// words one by one would, long words kept on the heap and all; the words it had read and
// not filed yet are freed, and the table takes the whole list after.
struct CasArret {
    std::size_t nbMots;
    std::size_t arret; // the word after which the load is stopped
    friend void PrintTo(const CasArret& c, std::ostream* os) {
        *os << c.nbMots << " words, stopped after " << c.arret;
    }
};

class ChargementArrete : public testing::TestWithParam<CasArret> {};

TEST_P(ChargementArrete, GardeUnDebutDeListeCommeMotAMot) {
    struct Arret {};
    std::mt19937 g(static_cast<unsigned>(GetParam().nbMots + GetParam().arret));
    std::vector<std::string> mots;
    std::string liste;
    for (std::size_t n = 0; n < GetParam().nbMots; ++n) {
        // One word in eight too long to be held in place; some words again.
        std::string mot(n % 8 == 0 ? 17 + g() % 20 : 2 + g() % 7, 'A');
        for (char& c : mot) {
            c = "AEINRST\xC9"[g() % 8];
        }
        mots.push_back(n > 10 && g() % 5 == 0 ? mots[g() % mots.size()] : mot);
        liste += mots.back() + " ";
    }
    TabListes chargee;
    initListes(chargee);
    SourceMemoire source(liste, 4096);
    std::size_t lus = 0;
    EXPECT_THROW(chargerMots(source, chargee,
                             [&] {
                                 if (++lus == GetParam().arret) {
                                     throw Arret{};
                                 }
                             }),
                 Arret);
    // The words filed are a first part of the list: those the chains hold.
    std::size_t gardes = 0;
    for (std::size_t i = 0; i < TabListes::taille; ++i) {
        for (const Liste* k = chargee[i]->suivant; k != nullptr; k = k->suivant) {
            for (const Liste* w = k->mots; w != nullptr; w = w->mots) {
                ++gardes;
            }
        }
    }
    EXPECT_LE(gardes, GetParam().arret);
    TabListes motAMot;
    initListes(motAMot);
    for (std::size_t n = 0; n < gardes; ++n) {
        std::string cle = mots[n];
        trierLettres(cle);
        ajouterMot(cle, mots[n], numeroCase(cle), motAMot);
    }
    comparerTables(chargee, motAMot);
    SourceMemoire encore(liste, 4096);
    ASSERT_EQ(chargerMots(encore, chargee).compte, static_cast<std::int64_t>(mots.size()));
    for (const std::string& mot : mots) {
        std::string cle = mot;
        trierLettres(cle);
        ajouterMot(cle, mot, numeroCase(cle), motAMot);
    }
    comparerTables(chargee, motAMot);
}

// Stopped at its first word, within the words a load holds back, and far into a short
// list and a long one.
INSTANTIATE_TEST_SUITE_P(Arrets, ChargementArrete,
                         testing::Values(CasArret{300, 1}, CasArret{300, 10}, CasArret{300, 250},
                                         CasArret{60000, 30000}, CasArret{60000, 59990}));

} // namespace

namespace {

// What runs after each word of a load sees a table whose chains are not complete: it
// may not change it, and the load ends there, what it had filed linked and counted.
TEST(ChargementEnCours, LaTableRefuseDeChangerPendantUnChargement) {
    HasardScripte hasard;
    const std::vector<std::function<void(TabListes&)>> gestes = {
        [](TabListes& t) { rangerMot("LOUP", t); },
        [](TabListes& t) { initListes(t); },
        [](TabListes& t) {
            std::string lettres;
            tirerLettres(0, t, lettres);
        },
        [](TabListes& t) {
            SourceMemoire autre("RAT", 3);
            chargerMots(autre, t);
        },
    };
    for (std::size_t g = 0; g < gestes.size(); ++g) {
        TabListes table;
        initListes(table);
        SourceMemoire source("CHAT TACH NICHE", 4);
        int mots = 0;
        EXPECT_THROW(chargerMots(source, table,
                                 [&] {
                                     if (++mots == 2) {
                                         gestes[g](table);
                                     }
                                 }),
                     std::logic_error)
            << g;
        // Whatever the load had filed is linked and counted, and the table goes on.
        std::size_t dansLesChaines = 0;
        for (std::size_t i = 0; i < TabListes::taille; ++i) {
            std::size_t n = 0;
            for (const Liste* k = table[i]->suivant; k != nullptr; k = k->suivant) {
                ++n;
            }
            EXPECT_EQ(table.nbCles(i), n) << g;
            dansLesChaines += n;
        }
        EXPECT_EQ(table.nbClesEnTout(), dansLesChaines) << g;
        SourceMemoire encore("CHAT TACH NICHE", 4);
        ASSERT_EQ(chargerMots(encore, table).compte, 3) << g;
        std::string lettres;
        ASSERT_TRUE(tirerLettres(11262, table, lettres)) << g;
        EXPECT_EQ(lettres, "ACHT") << g;
    }
}

} // namespace
