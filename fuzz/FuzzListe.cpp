// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes as a word list: filed through the real reader, then drawn from and checked
// against, with the table's invariants and every answer compared to a plain reckoning
// made of a hash map.
//
// The first byte of an input shapes the reading: its low bits give the size of the
// pieces the source hands out (1 to 64 bytes, or whole), its top bit loads the list
// twice into the same table. The draws take their values from the input too, so that
// every run of an input is the same.
#include "Exiger.h"
#include "Hasard.h"
#include "Lecteur.h"
#include "Model.h"
#include "Reference.h"
#include "SourceMemoire.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

class HasardOctets : public Hasard {
public:
    HasardOctets(const std::uint8_t* octets, std::size_t taille)
        : octets(octets), taille(taille), installe(*this) {}

    int tirage(int n) override {
        if (n <= 1 || taille == 0) {
            return 0;
        }
        const unsigned v = octets[rang % taille] | unsigned(octets[(rang + 1) % taille]) << 8;
        rang += 2;
        return static_cast<int>(v % static_cast<unsigned>(n));
    }

private:
    const std::uint8_t* octets;
    std::size_t taille;
    std::size_t rang = 0;
    HasardInstalle installe;
};

// The words of a list: runs of bytes other than the space, up to the first byte 26.
std::vector<std::string> motsDe(const std::uint8_t* octets, std::size_t taille) {
    std::vector<std::string> mots(1);
    for (std::size_t i = 0; i < taille && octets[i] != 26; ++i) {
        if (octets[i] == ' ') {
            mots.emplace_back();
        } else {
            mots.back() += static_cast<char>(octets[i]);
        }
    }
    std::erase_if(mots, [](const std::string& m) { return m.empty(); });
    return mots;
}

// Only the buckets the list touched are walked, which keeps short inputs cheap: the
// count of records then tells that nothing was filed anywhere else.
void verifierTable(const TabListes& table, const Reference& ref) {
    std::size_t nbCles = 0;
    std::size_t nbMots = 0;
    std::vector<std::size_t> touchees = {0, 1, TabListes::taille - 1};
    for (const auto& [cle, mots] : ref.parCle) {
        touchees.push_back(numeroCase(cle));
    }
    std::sort(touchees.begin(), touchees.end());
    touchees.erase(std::unique(touchees.begin(), touchees.end()), touchees.end());
    for (const std::size_t i : touchees) {
        const Liste* tete = table[i];
        exiger(tete != nullptr && tete->mots == nullptr && !tete->disponible(), "a bare head");
        if (tete->suivant == nullptr) {
            exiger(tete->texte == "0" && table.nbCles(i) == 0, "an empty head counting none");
            continue;
        }
        std::unordered_set<std::string> cles;
        std::size_t n = 0;
        for (const Liste* k = tete->suivant; k != nullptr; k = k->suivant, ++n) {
            exiger(numeroCase(k->texte) == i, "a key in its own bucket");
            exiger(cles.insert(k->texte.str()).second, "keys distinct in a bucket");
            const auto attendus = ref.parCle.find(k->texte.str());
            exiger(attendus != ref.parCle.end(), "a key of some word of the list");
            std::vector<std::string> mots;
            const Liste* dernier = nullptr;
            for (const Liste* w = k->mots; w != nullptr; w = w->mots) {
                mots.push_back(w->texte.str());
                dernier = w;
            }
            exiger(mots == attendus->second, "the words of a key, in the order read");
            exiger(k->mots->suivant == (mots.size() > 1 ? dernier : nullptr),
                   "the first word knowing the last");
            nbMots += mots.size();
        }
        exiger(tete->texte == std::to_string(n), "a head counting its chain");
        exiger(table.nbCles(i) == n, "the index mirroring the chain");
        nbCles += n;
    }
    exiger(table[0]->suivant == nullptr, "nothing in head 0");
    exiger(nbCles == ref.parCle.size() && nbMots == ref.nbMots, "every word filed once");
    exiger(table.nbListes() == TabListes::taille + nbCles + nbMots, "no record astray");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    if (taille == 0) {
        return 0;
    }
    const std::uint8_t forme = donnees[0];
    const std::uint8_t* liste = donnees + 1;
    const std::size_t tailleListe = taille - 1;
    const std::size_t morceau = (forme & 0x3F) == 0 ? SIZE_MAX : (forme & 0x3F);
    const int chargements = (forme & 0x80) != 0 ? 2 : 1;

    // One table for the whole run, made empty again before each input by initListes,
    // which keeps its heads: making its 27,001 heads anew took most of what an input
    // cost, and the checks below see whether anything of the input before is left.
    static TabListes table;
    initListes(table);
    Reference ref;
    const std::vector<std::string> mots = motsDe(liste, tailleListe);
    for (int c = 0; c < chargements; ++c) {
        SourceMemoire source(std::string(reinterpret_cast<const char*>(liste), tailleListe),
                             morceau);
        const ResultatLecture r = chargerMots(source, table);
        exiger(r.echec == Echec::aucun && r.compte == static_cast<std::int64_t>(mots.size()),
               "every word read");
        ref.ranger(mots);
    }
    verifierTable(table, ref);

    HasardOctets hasard(donnees, taille);
    std::vector<std::string> essais;
    for (std::size_t i = 0; i < mots.size() && i < 32; ++i) {
        essais.push_back(mots[i]);
        essais.push_back(mots[i] + mots[i]);
        essais.push_back(trie(mots[i]));
        essais.push_back(std::string(mots[i].rbegin(), mots[i].rend()));
    }
    essais.emplace_back();
    essais.emplace_back(reinterpret_cast<const char*>(liste),
                        std::min<std::size_t>(tailleListe, 40));
    for (int tour = 0; tour < 3; ++tour) {
        std::string lettres;
        const int debut = hasard.tirage(nbCases);
        const bool tirees = tirerLettres(debut, table, lettres);
        exiger(tirees == !ref.parCle.empty(), "a draw whenever there is a key");
        exiger(tirees ? ref.parCle.contains(lettres) : lettres.empty(), "a key drawn");
        for (const std::string& mot : essais) {
            const std::string cle = trie(mot);
            std::string cleModele = mot;
            trierLettres(cleModele);
            exiger(cleModele == cle, "letters sorted");
            exiger(verifierMot(mot, cle, numeroCase(cle), numeroCase(lettres), lettres, table) ==
                       ref.code(mot, lettres),
                   "the check of a word");
        }
    }
    return 0;
}
