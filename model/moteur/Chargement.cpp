// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The staged load, word by word.

#include "Chargement.h"

#include "Tri.h"

#include <utility>

Table::Chargement::Chargement(Table& table) : table(table) {
    table.commencerChargement();
    tirage = table.index.tirage();
}

Table::Chargement::~Chargement() {
    table.terminerChargement();
}

// Everything a word goes through is inlined here: the compiler left the sort, the hash
// and the filing apart, and calling them cost 8 % of a load's instructions.
[[gnu::flatten]] void Table::Chargement::ranger(MotAvecMarge mot) {
    if (recus - classes == profondeur) {
        rangerLePremier();
    }
    Attente& a = file[recus % profondeur];
    trierEtNumeroter(mot, a.trie);
    enAttente += 2 * mot.size(); // as word and as key
    a.h = table.index.hacher(a.trie.numeroCase, a.trie);
    table.precharger(a.h);
    const std::size_t nb = ++recus - classes;
    // A word of a key already filed reads the key, known only once its slot has come:
    // it is asked for a stage after the slot. Its first and last words, asked for in
    // two more stages, cost more in instructions than the waits they spared: a tenth
    // of a dictionary's words find their key filed.
    if (nb > ecart) {
        const Attente& b = aLAge(ecart);
        if (const Liste* probable = table.index.cleProbable(b.trie.numeroCase, b.h);
            probable != nullptr) {
            __builtin_prefetch(probable);
        }
    }
}

void Table::Chargement::finir() {
    while (classes != recus) {
        rangerLePremier();
    }
}

void Table::Chargement::rangerLePremier() {
    Attente& a = file[classes % profondeur];
    MotTrie& t = a.trie;
    enAttente -= 2 * t.taille;
    const std::size_t i = t.numeroCase;
    if (t.enPlace) {
        // Made from the sort's words only here, where the records take them over: the
        // ring holds no text to move out and clear.
        Texte16 cle;
        Texte16 mot;
        cle.remplacer(t.cleEnMots[0], t.cleEnMots[1], t.taille);
        mot.remplacer(t.motEnMots[0], t.motEnMots[1], t.taille);
        table.ranger(std::move(cle), std::move(mot), i, a.h);
    } else {
        table.ranger(std::move(t.cle), std::move(t.mot), i, a.h);
    }
    ++classes;
    if (tirage != table.index.tirage()) {
        // Filing it drew new secrets: the words still waiting were hashed before.
        tirage = table.index.tirage();
        for (std::size_t k = classes; k != recus; ++k) {
            Attente& b = file[k % profondeur];
            b.h = table.index.hacher(b.trie.numeroCase, b.trie.vueDeLaCle());
        }
    }
}
