// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The staged load: each word waits sixteen words before it is filed, while memory is
// asked in turn for what filing it will read, so that on a table larger than the
// caches none of it is waited for; and the new keys are linked into their buckets'
// chains once, at the end, in one sweep, where linking each at once would write into
// the bucket's last key and head, two misses anywhere in memory for nearly every word.
// A load of a few thousand keys or fewer, whose buckets stay in the caches, links them
// one by one instead: a sweep would visit all 27,001 buckets for them.

#include "Interne.h"
#include "Model.h"
#include "Tri.h"

#include <algorithm>
#include <cassert>
#include <utility>

TabListes::Chargement::Chargement(TabListes& table) : table(table) {
    assert(!table.enChargement);
    // As many keys as the index takes before it grows, which prevoirCles sized for
    // the list: their numbers are then kept without growing the room for them, each
    // growth being a copy and fresh pages.
    const std::size_t clesAvantCroissance = 3 * table.nbPlaces() / 4 - table.nbIndexees;
    table.attente = Zone(std::max(tailleInitialeIndex, clesAvantCroissance) * sizeof(CleEnAttente));
    table.capaciteAttente = table.attente.taille() / sizeof(CleEnAttente);
    table.preparerJonctions();
    table.enChargement = true;
}

TabListes::Chargement::~Chargement() {
    table.terminerChargement();
}

// Everything a word goes through is inlined here: the compiler left the sort, the hash
// and the filing apart, and calling them cost 8 % of a load's instructions.
[[gnu::flatten]] void TabListes::Chargement::ranger(std::string_view mot) {
    if (recus - classes == profondeur) {
        classerLePremier();
    }
    Attente& a = file[recus % profondeur];
    const CleTriee triee = trierEtNumeroter(mot, a.mot, a.cle);
    a.octets = 2 * mot.size(); // as word and as key
    enAttente += a.octets;
    a.numeroCase = triee.numeroCase;
    a.h = hacherCle(a.numeroCase, triee, a.cle);
    a.probable = nullptr;
    table.annoncer(a.numeroCase, a.h);
    const std::size_t nb = ++recus - classes;
    // A word of a key already filed reads the key, its first word and its last word,
    // each known only once the one before has come: each is asked for a stage after
    // the one before, so that on a table larger than the caches none is waited for.
    if (nb > ecart) {
        Attente& b = aLAge(ecart);
        b.probable = table.cleProbable(b.numeroCase, b.h);
        if (b.probable != nullptr) {
            __builtin_prefetch(b.probable);
        }
    }
    if (nb > 2 * ecart) {
        if (const Liste* k = aLAge(2 * ecart).probable; k != nullptr) {
            __builtin_prefetch(k->mots);
        }
    }
    if (nb > 3 * ecart) {
        if (const Liste* k = aLAge(3 * ecart).probable;
            k != nullptr && k->mots != nullptr && k->mots->suivant != nullptr) {
            __builtin_prefetch(k->mots->suivant);
        }
    }
}

void TabListes::Chargement::finir() {
    while (classes != recus) {
        classerLePremier();
    }
}

void TabListes::Chargement::classerLePremier() {
    Attente& a = file[classes % profondeur];
    enAttente -= a.octets;
    table.ajouter(std::move(a.cle), std::move(a.mot), a.numeroCase, a.h);
    ++classes;
}

void TabListes::preparerJonctions() {
    if (capaciteAttente > tailleInitialeIndex && jonctions.empty()) {
        jonctions.assign(taille, {});
    }
}

void TabListes::terminerChargement() noexcept {
    if (jonctions.empty()) {
        lierUneAUne();
    } else {
        lierEnUnBalayage();
    }
    nbDisponibles += nbAttente; // a new key is not drawn yet
    // Given back, not kept for the next load.
    attente = Zone();
    nbAttente = 0;
    capaciteAttente = 0;
    jonctions = std::vector<Jonction>();
    enChargement = false;
}

void TabListes::lierUneAUne() noexcept {
    // Few keys: each is linked after the last of its bucket, in filing order, and its
    // head counts again; a sweep would visit every bucket for them.
    for (const CleEnAttente* a = clesEnAttente(); a != clesEnAttente() + nbAttente; ++a) {
        fin(a->numeroCase).suivant = &enregistrement(a->numero);
        cases[a->numeroCase].derniere = a->numero;
    }
    for (const CleEnAttente* a = clesEnAttente(); a != clesEnAttente() + nbAttente; ++a) {
        ecrireCompte(tete(a->numeroCase), cases[a->numeroCase].nbCles);
        marquerCase(a->numeroCase);
    }
}

void TabListes::lierEnUnBalayage() noexcept {
    // From the last key back, each new key learns the next one of its bucket, so the
    // records are visited once each, in one sweep through memory.
    for (const CleEnAttente* a = clesEnAttente() + nbAttente; a-- != clesEnAttente();) {
        Liste& k = enregistrement(a->numero);
        Jonction& j = jonctions[a->numeroCase];
        if (j.derniere == 0) {
            j.derniere = a->numero;
        }
        k.suivant = j.premiere;
        j.premiere = &k;
    }
    for (std::size_t i = 0; i < taille; ++i) {
        const Jonction& j = jonctions[i];
        if (j.premiere == nullptr) {
            continue;
        }
        fin(i).suivant = j.premiere;
        cases[i].derniere = j.derniere;
        ecrireCompte(tete(i), cases[i].nbCles);
        marquerCase(i);
    }
}
