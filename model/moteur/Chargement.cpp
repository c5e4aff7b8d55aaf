// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The staged load, word by word.

#include "Chargement.h"

#include "Tri.h"

#include <utility>

Table::Chargement::Chargement(Table& table) : table(table) {
    table.commencerChargement();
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
    a.octets = 2 * mot.size(); // as word and as key
    enAttente += a.octets;
    a.numeroCase = a.trie.numeroCase;
    a.h = table.index.hacher(a.numeroCase, a.trie);
    a.tirage = table.index.tirage();
    a.probable = nullptr;
    table.precharger(a.h);
    const std::size_t nb = ++recus - classes;
    // A word of a key already filed reads the key, known only once its slot has come:
    // it is asked for a stage after the slot. Its first and last words, asked for in
    // two more stages, cost more in instructions than the waits they spared: a tenth
    // of a dictionary's words find their key filed.
    if (nb > ecart) {
        Attente& b = aLAge(ecart);
        b.probable = table.index.cleProbable(b.numeroCase, b.h);
        if (b.probable != nullptr) {
            __builtin_prefetch(b.probable);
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
    enAttente -= a.octets;
    if (a.tirage != table.index.tirage()) {
        // Hashed before the secrets changed.
        a.h = table.index.hacher(a.numeroCase, a.trie.vueDeLaCle());
    }
    MotTrie& t = a.trie;
    if (t.enPlace) {
        // Made here, where the records take them over, so that the compiler writes
        // each once, into its record.
        Texte16 cle;
        Texte16 mot;
        cle.remplacer(t.cleEnMots[0], t.cleEnMots[1], t.taille);
        mot.remplacer(t.motEnMots[0], t.motEnMots[1], t.taille);
        table.ranger(std::move(cle), std::move(mot), a.numeroCase, a.h);
    } else {
        table.ranger(std::move(t.cle), std::move(t.mot), a.numeroCase, a.h);
    }
    ++classes;
}
