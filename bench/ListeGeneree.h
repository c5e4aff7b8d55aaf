// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A generated list shaped like a French dictionary, for when no real one is installed.
#pragma once

#include <cstddef>
#include <random>
#include <string>

// Upper-case words of 2 to 16 letters built from common French syllables, one space apart.
inline std::string listeGeneree(std::size_t nbMots, unsigned graine = 1) {
    static const char* const syllabes[] = {
        "A",  "BA",   "BE",     "BI",    "BOU", "CA",  "CE",  "CHA",  "CHE", "CI", "CON", "DE",
        "DI", "DOU",  "E",      "EN",    "ER",  "ES",  "FA",  "FI",   "GA",  "GE", "GNE", "I",
        "IN", "LA",   "LE",     "LI",    "LO",  "MA",  "ME",  "MI",   "MON", "NA", "NE",  "NI",
        "O",  "ON",   "OU",     "PA",    "PE",  "PI",  "POU", "QUE",  "RA",  "RE", "RI",  "RO",
        "SA", "SE",   "SI",     "SON",   "TA",  "TE",  "TI",  "TION", "TRE", "U",  "VA",  "VE",
        "VI", "\311", "\310RE", "\311E", "AIS", "ANT", "EUR", "IER",  "ONS", "EZ", "ENT", "S",
    };
    constexpr std::size_t nbSyllabes = sizeof syllabes / sizeof syllabes[0];
    std::mt19937 g(graine);
    std::discrete_distribution<int> longueur({0, 4, 18, 30, 26, 14, 6, 2}); // in syllables
    std::uniform_int_distribution<std::size_t> syllabe(0, nbSyllabes - 1);
    std::string liste;
    liste.reserve(nbMots * 11);
    for (std::size_t i = 0; i < nbMots; ++i) {
        for (int s = longueur(g); s >= 0; --s) {
            liste += syllabes[syllabe(g)];
        }
        liste += ' ';
    }
    return liste;
}
