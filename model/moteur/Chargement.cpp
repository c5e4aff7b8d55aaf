// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The staged load, word by word.

#include "Chargement.h"

#include "Tri.h"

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
    // Kept apart from the count, which the stores into the ring might change for all
    // the compiler knows: it would be read again at every stage.
    const std::size_t dernier = recus;
    Attente& a = file[dernier % profondeur];
    trierEtNumeroter(mot, a.trie, table.registre);
    a.probable = nullptr;
    a.h = table.index.hacher(a.trie.numeroCase, a.trie);
    table.precharger(a.h);
    recus = dernier + 1;
    // A word of a key already filed reads the key, its first word and its last word,
    // each known only once the one before has come: each is asked for a stage after
    // the one before. A tenth of a dictionary's words find their key filed, and the two
    // stages for the words cost it 4 % more instructions and no time; but a list 32
    // times as large, more than half of whose words find their key, among records far
    // larger than the caches, takes a quarter less time a word with them.
    auto age = [&](std::size_t n) -> Attente& { return file[(dernier - n) % profondeur]; };
    // Every stage has its word once the ring is full, as it stays from then on.
    if (recus - classes == profondeur) [[likely]] {
        demanderLaCle(age(ecart));
        demanderLePremierMot(age(2 * ecart));
        demanderLeDernierMot(age(3 * ecart));
        return;
    }
    const std::size_t nb = recus - classes;
    if (nb > ecart) {
        demanderLaCle(age(ecart));
    }
    if (nb > 2 * ecart) {
        demanderLePremierMot(age(2 * ecart));
    }
    if (nb > 3 * ecart) {
        demanderLeDernierMot(age(3 * ecart));
    }
}

void Table::Chargement::demanderLaCle(Attente& b) const {
    b.probable = table.index.cleProbable(b.trie.numeroCase, b.h);
    if (b.probable != nullptr) {
        __builtin_prefetch(b.probable);
    } else {
        // Very likely a new key, linked after its bucket's last: asked for only then, so
        // that loading a list again, all of whose keys are filed, asks memory for
        // nothing it will not read.
        table.prechargerLaFin(b.trie.numeroCase);
    }
}

void Table::Chargement::demanderLePremierMot(const Attente& b) {
    if (const Liste* k = b.probable; k != nullptr) {
        __builtin_prefetch(k->mots);
    }
}

void Table::Chargement::demanderLeDernierMot(const Attente& b) {
    if (const Liste* k = b.probable;
        k != nullptr && k->mots != nullptr && k->mots->suivant != nullptr) {
        __builtin_prefetch(k->mots->suivant);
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
        table.ranger(Texte16::deMots(t.cleEnMots[0], t.cleEnMots[1], t.taille),
                     Texte16::deMots(t.motEnMots[0], t.motEnMots[1], t.taille), i, a.h);
    } else {
        // Their bytes are in the table's zones, which the records share.
        table.ranger(t.cle, t.mot, i, a.h);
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
