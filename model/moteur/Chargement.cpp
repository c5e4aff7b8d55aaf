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
    trierEtNumeroter(mot, a.trie, table.registre);
    a.probable = nullptr;
    a.h = table.index.hacher(a.trie.numeroCase, a.trie);
    table.precharger(a.h);
    const std::size_t nb = ++recus - classes;
    // A word of a key already filed reads the key, its first word and its last word,
    // each known only once the one before has come: each is asked for a stage after
    // the one before. A tenth of a dictionary's words find their key filed, and the two
    // stages for the words cost it 4 % more instructions and no time; but a list 32
    // times as large, more than half of whose words find their key, among records far
    // larger than the caches, takes a quarter less time a word with them.
    if (nb > ecart) {
        Attente& b = aLAge(ecart);
        b.probable = table.index.cleProbable(b.trie.numeroCase, b.h);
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

void Table::Chargement::finir() {
    while (classes != recus) {
        rangerLePremier();
    }
}

void Table::Chargement::rangerLePremier() {
    Attente& a = file[classes % profondeur];
    MotTrie& t = a.trie;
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
