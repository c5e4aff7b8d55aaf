// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Memory running out in the middle of a load, at every allocation in turn: the table
// keeps each word whole or not at all, and its chains, counts and index agree.
#include "Lecteur.h"
#include "Model.h"
#include "Reference.h"
#include "Registre.h"
#include "SourceMemoire.h"
#include "Zone.h"

#include <cstddef>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <sstream>

namespace {

// How many allocations succeed before one fails; negative: none fails.
long allocationsAvantEchec = -1;
long allocationsFaites = 0;

} // namespace

namespace {

bool echecVenu() {
    ++allocationsFaites;
    return allocationsAvantEchec >= 0 && allocationsAvantEchec-- == 0;
}

} // namespace

void* operator new(std::size_t taille) {
    if (echecVenu()) {
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(taille == 0 ? 1 : taille)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// The table takes its blocks and its index from the system's pages, not from new.
class PagesQuiComptent : public Pages {
public:
    void* prendre(std::size_t octets, std::size_t alignement) override {
        return echecVenu() ? nullptr : pagesDuSysteme().prendre(octets, alignement);
    }
    void rendre(void* debut, std::size_t octets) noexcept override {
        pagesDuSysteme().rendre(debut, octets);
    }
};

} // namespace

namespace {

// Words of four letters, each its own key, enough to fill what the heads leave of the
// first block of records, so that the next block is needed between a word and its new
// key; then anagrams, repeats and words too long to live inside their string.
std::string faireListe() {
    const std::size_t libres = Registre::parBloc - TabListes::taille;
    // A new word takes two records and a repeat one: with an even number left free, a
    // repeat at the start puts the last pair across the boundary.
    std::string texte = libres % 2 == 0 ? "DABC DABC " : "DABC ";
    std::size_t n = 1;
    for (char a = 'A'; a <= 'Z'; ++a) {
        for (char b = static_cast<char>(a + 1); b <= 'Z'; ++b) {
            for (char c = static_cast<char>(b + 1); c <= 'Z'; ++c) {
                for (char d = static_cast<char>(c + 1); d <= 'Z' && n < libres / 2 + 10; ++d) {
                    if (std::string{a, b, c, d} != "ABCD") {
                        texte += std::string{d, a, b, c} + ' ';
                        ++n;
                    }
                }
            }
        }
    }
    return texte + "CHAT TACH NICHE CHIEN LOUP CHAT RAT ANTICONSTITUTIONNELLEMENT ACHT TAR ART " +
           std::string(70000, 'E');
}

const std::string liste = faireListe();

std::vector<std::string> motsDeLaListe() {
    std::vector<std::string> mots;
    std::istringstream flot(liste);
    for (std::string mot; flot >> mot;) {
        mots.push_back(mot);
    }
    return mots;
}

// The table against the first words of the list, as many as it holds.
void verifierCoherence(const TabListes& table) {
    std::unordered_map<std::string, std::vector<std::string>> parCle;
    std::size_t nbCles = 0;
    std::size_t nbMots = 0;
    for (std::size_t i = 0; i < TabListes::taille; ++i) {
        std::size_t n = 0;
        for (const Liste* k = table[i]->suivant; k != nullptr; k = k->suivant, ++n) {
            ASSERT_NE(k->mots, nullptr) << "a key without a word";
            ASSERT_EQ(numeroCase(k->texte), i);
            ASSERT_EQ(table.chercherCle(i, k->texte), k) << "a key the index does not find";
            for (const Liste* w = k->mots; w != nullptr; w = w->mots, ++nbMots) {
                parCle[k->texte.str()].push_back(w->texte.str());
            }
        }
        ASSERT_EQ(n, table.nbCles(i));
        ASSERT_EQ(table[i]->texte, std::to_string(n));
        nbCles += n;
    }
    ASSERT_EQ(table.nbListes(), TabListes::taille + nbCles + nbMots) << "a record astray";
    const std::vector<std::string> mots = motsDeLaListe();
    ASSERT_LE(nbMots, mots.size());
    Reference attendu;
    attendu.ranger(std::vector<std::string>(mots.begin(), mots.begin() + nbMots));
    ASSERT_EQ(parCle, attendu.parCle);
}

TEST(MemoireEpuisee, ChaqueAllocationQuiEchoueLaisseLaTableCoherente) {
    PagesQuiComptent comptees;
    const PagesInstallees installees(comptees);
    long echecs = 0;
    for (long rang = 0;; ++rang) {
        TabListes table;
        initListes(table);
        SourceMemoire source(liste, 7);
        bool echoue = false;
        allocationsAvantEchec = rang;
        allocationsFaites = 0;
        try {
            chargerMots(source, table);
        } catch (const std::bad_alloc&) {
            echoue = true;
        }
        allocationsAvantEchec = -1;
        const long faites = allocationsFaites;
        verifierCoherence(table);
        if (HasFatalFailure()) {
            FAIL() << "after a failure at allocation " << rang;
        }
        if (!echoue) {
            // Every allocation of a whole load has failed once, in turn.
            EXPECT_EQ(echecs, faites);
            Reference entiere;
            entiere.ranger(motsDeLaListe());
            EXPECT_EQ(table.nbListes(), TabListes::taille + entiere.parCle.size() + entiere.nbMots);
            break;
        }
        ++echecs;
    }
}

} // namespace
