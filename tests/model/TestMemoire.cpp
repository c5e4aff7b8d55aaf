// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Memory running out in the middle of a load, at every allocation in turn: the table
// keeps each word whole or not at all, and its chains, counts and index agree.
#include "Lecteur.h"
#include "Model.h"
#include "Reference.h"
#include "SourceMemoire.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <sstream>

namespace {

// How many allocations succeed before one fails; negative: none fails.
long allocationsAvantEchec = -1;
long allocationsFaites = 0;

} // namespace

void* operator new(std::size_t taille) {
    ++allocationsFaites;
    if (allocationsAvantEchec >= 0 && allocationsAvantEchec-- == 0) {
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

// 400 words of three letters, each its own key, so that records fill a block of the
// table and the next is needed between a word and its new key; then anagrams, repeats
// and words too long to live inside their string.
std::string faireListe() {
    std::string texte;
    int n = 0;
    for (char a = 'A'; a <= 'Z'; ++a) {
        for (char b = static_cast<char>(a + 1); b <= 'Z'; ++b) {
            for (char c = static_cast<char>(b + 1); c <= 'Z' && n < 400; ++c, ++n) {
                texte += std::string{c, a, b} + ' ';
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
                parCle[k->texte].push_back(w->texte);
            }
        }
        ASSERT_EQ(n, table.nbCles(i));
        ASSERT_EQ(compteCles(*table[i]), static_cast<int>(n));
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
            EXPECT_EQ(table.nbListes(),
                      TabListes::taille + 405 + motsDeLaListe().size()); // ART is a key of both
            break;
        }
        ++echecs;
    }
}

} // namespace
