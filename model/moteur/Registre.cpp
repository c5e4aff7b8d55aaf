// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The records of the table, made in blocks and known by number.

#include "Registre.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <utility>

void Registre::agrandir(std::size_t n) {
    if (n > UINT32_MAX - nb) {
        throw std::bad_alloc(); // record numbers are 32 bits
    }
    // A block made before a failure stays, counted: the next reservation uses it.
    while (placesLibres < n) {
        blocs.reserve(blocs.size() + 1);
        blocs.emplace_back(Zone::grandePage);
        placesLibres += parBloc;
    }
}

Liste& Registre::creer(Texte16&& texte, bool disponible) noexcept {
    assert(placesLibres > 0);
    if (placeSuivante == finDuBloc) {
        // The block is full, or there was none: the next one is there, made by agrandir.
        placeSuivante = blocs[nb / parBloc].donnees();
        finDuBloc = placeSuivante + parBloc * sizeof(Liste);
    }
    Liste* l = ::new (placeSuivante) Liste{std::move(texte), nullptr, nullptr};
    l->texte.marquer(disponible);
    placeSuivante += sizeof(Liste);
    ++nb;
    --placesLibres;
    octetsDesTextes += l->texte.octetsSurLeTas();
    return *l;
}

void Registre::oublier(std::uint32_t gardes) noexcept {
    assert(gardes <= nb);
    // Block by block, in the order the records were made.
    for (std::size_t debut = 0; debut < nb; debut += parBloc) {
        const std::size_t fin = std::min<std::size_t>(nb, debut + parBloc);
        const std::size_t premier = std::max<std::size_t>(gardes, debut);
        auto* bloc = std::launder(reinterpret_cast<Liste*>(blocs[debut / parBloc].donnees()));
        for (Liste* l = bloc + (premier - debut); l < bloc + (fin - debut); ++l) {
            // Counted off only when some records stay, for whom the count goes on.
            octetsDesTextes -= gardes != 0 ? l->texte.octetsSurLeTas() : 0;
            std::destroy_at(l);
        }
    }
    if (gardes == 0) {
        octetsDesTextes = 0;
    }
    const std::size_t blocsGardes = (std::size_t{gardes} + parBloc - 1) / parBloc;
    blocs.erase(blocs.begin() + static_cast<std::ptrdiff_t>(blocsGardes), blocs.end());
    nb = gardes;
    placesLibres = blocs.size() * parBloc - gardes;
    placeSuivante = blocs.empty() ? nullptr
                                  : blocs.back().donnees() +
                                        (gardes - (blocs.size() - 1) * parBloc) * sizeof(Liste);
    finDuBloc = blocs.empty() ? nullptr : blocs.back().donnees() + parBloc * sizeof(Liste);
}
