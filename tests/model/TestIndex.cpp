// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The index's secrets drawn again, as a long probe draws them: every key is found
// where it was, by the game's check and by a load's hash alike, and a second draw at
// the same size doubles the slots, so that a list that keeps its keys colliding pays
// with growth, not with probes.
#include "Chargement.h"
#include "Index.h"
#include "MotAvecMarge.h"
#include "Registre.h"
#include "Table.h"

#include <algorithm>
#include <bit>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

struct Indexe {
    Registre registre;
    IndexDesCles index{registre};
    std::vector<std::string> cles;

    explicit Indexe(std::size_t n) {
        registre.reserver(n + 1);
        registre.creer(Texte16("tete"), false); // record 0 names no key
        for (std::size_t k = 0; k < n; ++k) {
            // Short keys and a few longer than 16 bytes, which SipHash hashes.
            cles.push_back(k % 50 == 0 ? std::string(20, 'Q') + std::to_string(k)
                                       : "CLE" + std::to_string(k));
            const std::size_t i = numeroCase(cles.back());
            registre.creer(registre.texte(cles.back()), true);
            index.reserverUneCle();
            const std::uint64_t h = index.hacher(i, cles.back());
            IndexDesCles::Repere* r = index.trouver(i, std::string_view(cles.back()), h);
            EXPECT_EQ(r->numero, 0u);
            index.occuper(*r, i, registre.nombre() - 1, h);
        }
    }

    void verifier(const char* quand) {
        for (std::size_t k = 0; k < cles.size(); ++k) {
            const Liste* l = index.chercher(numeroCase(cles[k]), cles[k]);
            ASSERT_NE(l, nullptr) << quand << " " << cles[k];
            EXPECT_EQ(l, &registre[static_cast<std::uint32_t>(k + 1)]) << quand;
        }
        EXPECT_EQ(index.chercher(numeroCase("ABSENTE"), "ABSENTE"), nullptr) << quand;
    }
};

TEST(Resemer, ChaqueCleSeRetrouveEtUnSecondTirageDoubleLesPlaces) {
    Indexe x(20000);
    x.verifier("before");
    const std::uint32_t tirage = x.index.tirage();
    const std::uint64_t avant = x.index.hacher(numeroCase("CLE7"), "CLE7");
    const std::size_t octets = x.index.octets();
    x.index.resemer();
    EXPECT_NE(x.index.tirage(), tirage);
    EXPECT_NE(x.index.hacher(numeroCase("CLE7"), "CLE7"), avant) << "the same secrets";
    EXPECT_EQ(x.index.octets(), octets);
    x.verifier("after one draw");
    x.index.resemer();
    EXPECT_EQ(x.index.octets(), 2 * octets);
    x.verifier("after two");
    EXPECT_EQ(x.index.nbCles(), x.cles.size());
}

// Two tables draw their own secrets: a list made to collide in one does not in another.
TEST(Resemer, DeuxIndexNOntPasLesMemesSecrets) {
    Registre registre;
    const IndexDesCles a(registre);
    const IndexDesCles b(registre);
    EXPECT_NE(a.hacher(1, "ACHT"), b.hacher(1, "ACHT"));
}

// Keys of one load that all start their search in one or two neighbouring slots of the
// load's first index (of tailleInitiale slots): their hashes share the bits above
// those that tell its slots apart. Filing one of them probes too far and draws new
// secrets while the words behind it still wait in the load, hashed with the old ones:
// each must still be filed where a search with the new secrets finds it.
TEST(Resemer, PendantUnChargementLesMotsEnAttenteSeRetrouvent) {
    Table table;
    table.initialiser();
    const IndexDesCles& index = table.indexDesCles();
    const std::uint32_t tirage = index.tirage();
    constexpr int bitsDesPlaces = std::countr_zero(IndexDesCles::tailleInitiale);
    static_assert(IndexDesCles::tailleInitiale == std::size_t{1} << bitsDesPlaces);
    constexpr std::size_t nbMots = IndexDesCles::sondeMax + 100;
    std::mt19937 g(7);
    std::unordered_set<std::string> mots;
    std::vector<std::string> liste;
    while (liste.size() < nbMots) {
        // Its own key: a word of sorted letters.
        std::string mot(9, 'A');
        for (char& c : mot) {
            c = static_cast<char>('A' + g() % 26);
        }
        std::sort(mot.begin(), mot.end());
        if (index.hacher(numeroCase(mot), mot) >> (64 - bitsDesPlaces) == 0 &&
            mots.insert(mot).second) {
            liste.push_back(mot);
        }
    }
    {
        Table::Chargement chargement(table);
        for (const std::string& mot : liste) {
            TamponDeLecture tampon;
            tampon.ajouter(mot.data(), mot.size());
            chargement.ranger(tampon.mot(tampon.donnees(), mot.size()));
        }
        chargement.finir();
    }
    ASSERT_NE(index.tirage(), tirage) << "no probe ran long enough to draw new secrets";
    EXPECT_EQ(table.nbClesEnTout(), nbMots);
    for (const std::string& mot : liste) {
        const Liste* k = table.chercherCle(numeroCase(mot), mot);
        ASSERT_NE(k, nullptr) << mot << " is filed where no search finds it";
        ASSERT_NE(k->mots, nullptr);
        EXPECT_EQ(k->mots->texte, mot);
        EXPECT_EQ(k->mots->mots, nullptr);
    }
}

} // namespace
