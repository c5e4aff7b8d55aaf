// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The records of the table, made in blocks and known by number, and their long texts.

#include "Registre.h"

#include <cassert>
#include <cstdint>
#include <new>

void Registre::agrandir(std::size_t n) {
    if (n > UINT32_MAX - nb) {
        throw std::bad_alloc(); // record numbers are 32 bits
    }
    // A block made before a failure stays, counted: the next reservation uses it.
    while (placesLibres < n) {
        blocs.reserve(blocs.size() + 1);
        blocs.emplace_back(Zone::grandePage);
        octetsPris += Zone::grandePage;
        placesLibres += parBloc;
    }
}

Texte16 Registre::texteLong(std::string_view t) {
    constexpr std::size_t alignement = alignof(std::size_t);
    const std::size_t n = (Texte16::tailleDuBloc(t.size()) + alignement - 1) & ~(alignement - 1);
    if (n < Texte16::tailleDuBloc(t.size())) {
        throw std::bad_alloc();
    }
    zonesDesTextes.reserve(zonesDesTextes.size() + 1);
    // A text of more than a quarter of a zone has a zone of its own, so that a list of
    // a few huge words does not leave zones mostly empty.
    if (n > tailleDesZonesDeTextes / 4) {
        Zone& seule = zonesDesTextes.emplace_back(n);
        octetsPris += seule.taille();
        return Texte16::dansLeBloc(seule.donnees(), t);
    }
    if (n > resteAuxTextes) {
        Zone& nouvelle = zonesDesTextes.emplace_back(tailleDesZonesDeTextes);
        octetsPris += nouvelle.taille();
        texteSuivant = nouvelle.donnees();
        resteAuxTextes = nouvelle.taille();
    }
    std::byte* bloc = texteSuivant;
    texteSuivant += n;
    resteAuxTextes -= n;
    return Texte16::dansLeBloc(bloc, t);
}

Liste& Registre::creer(const Texte16& texte, bool disponible) noexcept {
    assert(placesLibres > 0);
    assert(!texte.marque());
    if (placeSuivante == finDuBloc) {
        // The block is full, or there was none: the next one is there, made by agrandir.
        placeSuivante = blocs[nb / parBloc].donnees();
        finDuBloc = placeSuivante + parBloc * sizeof(Liste);
    }
    Liste* l = ::new (placeSuivante) Liste{texte.partager(), nullptr, nullptr};
    if (disponible) {
        l->texte.marquer(true);
    }
    placeSuivante += sizeof(Liste);
    ++nb;
    --placesLibres;
    return *l;
}

void Registre::oublier(std::uint32_t gardes) noexcept {
    assert(gardes <= nb && gardes <= TabListes::taille);
    // A record owns nothing: its block is given back without its destructor, which
    // would do nothing, being run record by record.
    zonesDesTextes.clear();
    texteSuivant = nullptr;
    resteAuxTextes = 0;
    const std::size_t blocsGardes = (std::size_t{gardes} + parBloc - 1) / parBloc;
    blocs.erase(blocs.begin() + static_cast<std::ptrdiff_t>(blocsGardes), blocs.end());
    octetsPris = blocs.size() * Zone::grandePage;
    nb = gardes;
    placesLibres = blocs.size() * parBloc - gardes;
    placeSuivante = blocs.empty() ? nullptr
                                  : blocs.back().donnees() +
                                        (gardes - (blocs.size() - 1) * parBloc) * sizeof(Liste);
    finDuBloc = blocs.empty() ? nullptr : blocs.back().donnees() + parBloc * sizeof(Liste);
}
