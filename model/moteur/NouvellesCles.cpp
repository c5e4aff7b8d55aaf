// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The room for the new keys of a load under way.

#include "NouvellesCles.h"

#include <algorithm>
#include <cstring>
#include <utility>

void NouvellesCles::commencer(std::size_t voulue) {
    assert(!actif);
    zone = Zone(std::max(capaciteInitiale, voulue) * sizeof(CleEnAttente));
    capacite = zone.taille() / sizeof(CleEnAttente);
    preparerJonctions();
    actif = true;
}

void NouvellesCles::agrandir() {
    Zone plus(std::max(capaciteInitiale, 2 * nb) * sizeof(CleEnAttente));
    std::memcpy(plus.donnees(), zone.donnees(), nb * sizeof(CleEnAttente));
    zone = std::move(plus);
    capacite = zone.taille() / sizeof(CleEnAttente);
    preparerJonctions();
}

void NouvellesCles::preparerJonctions() {
    if (capacite > capaciteInitiale && jonctions.empty()) {
        jonctions.assign(std::size_t{nbCases} + 1, {});
    }
}
