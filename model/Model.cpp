// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The table's own operations: the filing of a word, the linking of new keys into their
// buckets, the draw of letters and the check of a word, as the game asks for them.

#include "Model.h"

#include "Hasard.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <utility>

namespace {

// A count is a few digits, which the text holds in place.
void ecrireCompte(Liste& tete, std::uint32_t n) noexcept {
    std::array<char, 16> chiffres;
    const auto fin = std::to_chars(chiffres.data(), chiffres.data() + chiffres.size(), n).ptr;
    tete.texte = Chaine(std::string_view(chiffres.data(), fin));
}

} // namespace

void TabListes::initialiser() {
    // The heads of a table that has them are kept and made empty: making 27,001 new
    // ones was most of what starting a game cost.
    if (registre.nombre() >= taille) {
        viderLesTetes();
        return;
    }
    vider();
    registre.reserver(taille);
    for (std::size_t i = 0; i < taille; ++i) {
        registre.creer(Chaine("0"), false);
    }
}

void TabListes::viderLesTetes() {
    // Only the heads of buckets that received keys have changed.
    for (std::size_t i = caseOccupeeApres(0); i < taille; i = caseOccupeeApres(i)) {
        Liste& t = tete(i);
        ecrireCompte(t, 0);
        t.suivant = nullptr;
    }
    oublier(taille);
}

void TabListes::oublier(std::uint32_t gardes) {
    assert(!nouvelles.enCours());
    registre.oublier(gardes);
    // A bucket's state is set only once a key is linked into it, which marks it.
    for (std::size_t i = caseOccupeeApres(0); i < taille; i = caseOccupeeApres(i)) {
        cases[i] = {};
    }
    occupees.fill(0);
    multiples.fill(0);
    nbDisponibles = 0;
    index.vider();
}

void TabListes::ajouter(Chaine&& cle, Chaine&& mot, std::size_t i, std::uint64_t h) {
    // Room for the word, its key if it is new, the key's slot and its place among the
    // load's new keys: from here on nothing can fail.
    registre.reserver(2);
    index.reserverUneCle();
    if (nouvelles.enCours()) {
        nouvelles.reserverUne();
    }
    Liste& w = registre.creer(std::move(mot), false);
    // reserverUneCle has made the index, if there was none.
    IndexDesCles::Repere* r = index.trouver(i, cle, h);
    if (r->numero == 0) {
        Liste& k = registre.creer(std::move(cle), true);
        k.mots = &w;
        const std::uint32_t numero = registre.nombre() - 1;
        index.occuper(*r, i, numero, h);
        ++cases[i].nbCles;
        if (nouvelles.enCours()) {
            nouvelles.ajouter(numero, i);
        } else {
            relier(i, k, numero);
            ++nbDisponibles; // a new key is not drawn yet
        }
        return;
    }
    // The first word of a key keeps the last one in its otherwise unused suivant, so
    // that a list repeating one word a million times does not walk a million words
    // for each of them.
    Liste& premier = Registre::modifiable(*registre[r->numero].mots);
    Liste& dernier = premier.suivant != nullptr ? Registre::modifiable(*premier.suivant) : premier;
    dernier.mots = &w;
    premier.suivant = &w;
}

// Inlined into both of its callers: a load's end calls it for every bucket it touched.
[[gnu::always_inline]] inline void TabListes::relier(std::size_t i, Liste& premiere,
                                                     std::uint32_t derniere) noexcept {
    fin(i).suivant = &premiere;
    cases[i].derniere = derniere;
    ecrireCompte(tete(i), cases[i].nbCles);
    marquerCase(i);
}

void TabListes::commencerChargement() {
    // As many keys as the index takes before it grows, which prevoirCles sized for
    // the list: their numbers are then kept without growing the room for them, each
    // growth being a copy and fresh pages.
    nouvelles.commencer(index.clesAvantCroissance());
}

void TabListes::terminerChargement() noexcept {
    nbDisponibles += nouvelles.terminer(
        registre, [this](std::size_t i, Liste& premiere, std::uint32_t derniere) {
            relier(i, premiere, derniere);
        });
}

void TabListes::ajouterMot(std::string_view cle, std::string_view mot, std::size_t i) {
    ajouter(Chaine(cle), Chaine(mot), i, IndexDesCles::hacher(i, cle));
}

void TabListes::marquerTiree(const Liste& cle) {
    if (cle.disponible) {
        Registre::modifiable(cle).disponible = false;
        --nbDisponibles;
    }
}

std::size_t TabListes::suivanteDans(const Carte& carte, std::size_t i) {
    std::size_t j = i + 1;
    if (j >= taille) {
        return taille;
    }
    // The bits of the word of j from j on, then whole words.
    std::uint64_t bits = carte[j / 64] & (~std::uint64_t{0} << j % 64);
    std::size_t mot = j / 64;
    while (bits == 0) {
        if (++mot == carte.size()) {
            return taille;
        }
        bits = carte[mot];
    }
    return std::min(taille, mot * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
}

void initListes(TabListes& table) {
    table.initialiser();
}

void ajouterMot(std::string cle, std::string mot, int numero, TabListes& table) {
    assert(numero >= 0 && numero <= nbCases);
    table.ajouterMot(cle, mot, static_cast<std::size_t>(numero));
}

void rangerMot(const std::string& mot, TabListes& table) {
    std::string cle = mot;
    trierLettres(cle);
    const int numero = numeroCase(cle);
    ajouterMot(std::move(cle), mot, numero, table);
}

int compteCles(const Liste& tete) {
    int n = 0;
    const std::string_view t = tete.texte;
    std::from_chars(t.data(), t.data() + t.size(), n);
    return n;
}

namespace {

// When the scan finds no bucket to take, the draw is made among the keys not yet
// drawn, or among all keys once every one has been drawn, so that small lists,
// whose buckets mostly hold a single key, stay playable. Null when there is none.
const Liste* tirerParmiToutes(const TabListes& table) {
    const std::size_t total = table.nbClesEnTout();
    if (total == 0) {
        return nullptr;
    }
    const std::size_t libres = table.nbClesDisponibles();
    const bool parmiLibres = libres > 0;
    int rang = hasard().tirage(static_cast<int>(parmiLibres ? libres : total));
    for (std::size_t i = table.caseOccupeeApres(0); i < TabListes::taille;
         i = table.caseOccupeeApres(i)) {
        for (const Liste* k = table[i]->suivant; k != nullptr; k = k->suivant) {
            if (parmiLibres && !k->disponible) {
                continue;
            }
            if (rang-- == 0) {
                return k;
            }
        }
    }
    assert(false && "the rank drawn lies within the keys counted");
    return nullptr;
}

} // namespace

bool tirerLettres(int debut, TabListes& table, std::string& lettres) {
    assert(debut >= 0 && debut < nbCases);
    std::size_t i = static_cast<std::size_t>(debut);
    // The table counts a bucket's keys beside its head, whose text would have to be
    // read as a number: on a small list the scan passes thousands of empty buckets.
    auto compte = [&table](std::size_t j) { return static_cast<int>(table.nbCles(j)); };
    int n = compte(i);
    // A bucket reached by the scan is taken only when a draw over its count is
    // not zero: a bucket with a single key is never taken this way.
    const Liste* p = nullptr;
    // A draw over one key or none gives 0: only buckets of two keys or more need one.
    while (n == 0) {
        i = table.caseMultipleApres(i);
        if (i >= TabListes::taille) {
            p = tirerParmiToutes(table);
            break;
        }
        n = hasard().tirage(compte(i));
    }
    if (n != 0) {
        // Walking from the head, which is never available, always reaches its first key.
        p = table[i]->suivant;
        for (int k = 1; p->suivant != nullptr && k < n && !p->disponible; ++k) {
            p = p->suivant;
        }
    }
    if (p == nullptr) {
        lettres.clear();
        return false;
    }
    table.marquerTiree(*p);
    lettres.assign(p->texte.vue());
    return true;
}

int verifierMot(const std::string& mot, const std::string& cle, int caseMot, int caseLettres,
                const std::string& lettres, const TabListes& table) {
    // Equal buckets alone do not make an anagram: two keys may share a bucket.
    const bool lePlusLong = caseMot == caseLettres && cle == lettres;
    const Liste* p = table.chercherCle(static_cast<std::size_t>(caseMot), cle);
    if (p == nullptr) {
        return codeMotInconnu;
    }
    for (const Liste* w = p->mots; w != nullptr; w = w->mots) {
        if (w->texte == mot) {
            return lePlusLong ? codeAnagramme : codeMotValable;
        }
    }
    return codeMotInconnu;
}
