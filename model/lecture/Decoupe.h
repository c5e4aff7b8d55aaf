// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The splitting of a list into words, block by block, as a template: the load hands
// each word straight to the table's filing, inlined, with no call and no string made
// for it.
#pragma once

#include "Lecteur.h"
#include "MotAvecMarge.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace decoupe {
inline constexpr char espace = ' ';
inline constexpr char finDeFichier = 26;
} // namespace decoupe

// Hands each word to surMot, with its margin, for as long as surMot runs: in the block
// read, or, for a word that a block's end cuts, in a buffer where its pieces are
// joined. A load files most words straight from the block, with no string made for them.
template <typename SurMot, typename Continuer>
ResultatLecture decouperEnMots(SourceOctets& source, SurMot&& surMot, Continuer&& continuer,
                               std::size_t motMax) {
    // Blocks of 256 KiB, or the file's size and one byte when it says it is smaller, so
    // that a list of a few words is read at once without the rest ever being touched;
    // a file that grows meanwhile is read in more blocks. Left uninitialised: each
    // read fills what it returns.
    constexpr std::size_t tailleBloc = 256 * 1024;
    const std::uintmax_t annoncee = source.tailleAnnoncee();
    const std::size_t taille =
        annoncee == 0 ? tailleBloc
                      : static_cast<std::size_t>(
                            std::clamp<std::uintmax_t>(annoncee, 4095, tailleBloc - 1) + 1);
    TamponDeLecture bloc(taille);
    ResultatLecture resultat;
    TamponDeLecture coupe; // the start of a word that the last block ended in
    // Whether the reading may go on after the word now complete.
    auto deposer = [&](MotAvecMarge mot) __attribute__((always_inline)) {
        if (mot.empty()) {
            return true;
        }
        surMot(mot);
        ++resultat.compte;
        return continuer();
    };
    auto deposerCoupe = [&] {
        const bool suite = deposer(coupe.texte());
        coupe.vider();
        return suite;
    };
    auto tropGrand = [&] {
        resultat.echec = Echec::tropGrand;
        return resultat;
    };
    for (;;) {
        std::error_code erreur;
        const std::size_t lus = source.lire(bloc.donnees(), bloc.capacite(), erreur);
        if (erreur) {
            // The words filed before the error stay; the one cut short is dropped.
            resultat.echec = Echec::lecture;
            resultat.cause = erreur;
            return resultat;
        }
        if (lus == 0) {
            break;
        }
        const char* p = bloc.donnees();
        // Byte 26 ends the list: the block is split up to it at spaces alone, each found
        // many bytes a step, where a test of each byte reads one.
        const auto* arret = static_cast<const char*>(std::memchr(p, decoupe::finDeFichier, lus));
        const char* const fin = arret != nullptr ? arret : p + lus;
        for (;;) {
            const char* const coupure = bloc.chercher(p, fin, decoupe::espace);
            const auto longueur = static_cast<std::size_t>(coupure - p);
            if (longueur > motMax - coupe.size()) {
                return tropGrand(); // the word cut short is dropped, like a failed read's
            }
            if (coupure == fin && arret == nullptr) {
                coupe.ajouter(p, longueur); // the block ends within a word, or after it
                break;
            }
            bool suite = true;
            if (coupe.empty()) {
                suite = deposer(bloc.mot(p, longueur));
            } else {
                coupe.ajouter(p, longueur);
                suite = deposerCoupe();
            }
            if (!suite) {
                return tropGrand();
            }
            if (coupure == fin) {
                return resultat; // byte 26
            }
            p = coupure + 1;
        }
    }
    if (!deposerCoupe()) {
        return tropGrand();
    }
    return resultat;
}
