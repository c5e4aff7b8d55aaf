// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A generated list shaped like a French dictionary, for when no real one is installed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <unordered_set>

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

// n capitals drawn from g.
inline std::string capitales(std::mt19937& g, std::size_t n) {
    std::string mot(n, 'A');
    for (char& c : mot) {
        c = static_cast<char>('A' + g() % 26);
    }
    return mot;
}

// n distinct words that are their own letter keys, all in bucket numero: each is a
// sorted prefix of letters, closed by two bytes chosen to bring the hash onto one of
// the values that the bucket takes. A list that someone made to slow the table down.
inline std::string clesDansUneCase(std::size_t n, int numero, unsigned graine = 1) {
    std::mt19937 g(graine);
    std::unordered_set<std::string> faites;
    std::string liste;
    while (faites.size() < n) {
        std::string cle = capitales(g, 8);
        std::sort(cle.begin(), cle.end());
        unsigned h = 0;
        for (const char c : cle) {
            h = (h * 32 + static_cast<unsigned char>(c)) % 65535;
        }
        // The hash of the key followed by x and y is (h * 1024 + x * 32 + y) mod 65535.
        const unsigned avant = h * 1024 % 65535;
        for (unsigned cible = static_cast<unsigned>(numero - 1); cible < 65535; cible += 27000) {
            const unsigned reste = (cible + 65535 - avant) % 65535;
            const unsigned x = std::max<unsigned>(static_cast<unsigned char>(cle.back()),
                                                  reste > 255 ? (reste - 255 + 31) / 32 : 0);
            if (x <= 255 && x * 32 <= reste && reste - x * 32 >= x && reste - x * 32 <= 255) {
                std::string mot = cle + static_cast<char>(x) + static_cast<char>(reste - x * 32);
                if (faites.insert(mot).second) {
                    liste += mot + ' ';
                }
                break;
            }
        }
    }
    return liste;
}

// n distinct words made like listeGeneree's, with a count in base 26 after them when
// the syllables alone would repeat a word.
inline std::string motsDistincts(std::size_t n, unsigned graine = 1) {
    const std::string base = listeGeneree(n, graine);
    std::unordered_set<std::string> vus;
    std::string liste;
    liste.reserve(base.size() + n * 3);
    std::size_t debut = 0;
    for (std::size_t i = 0; vus.size() < n; ++i) {
        const std::size_t fin = base.find(' ', debut);
        std::string mot = base.substr(debut, fin - debut);
        debut = fin + 1;
        for (std::size_t k = i; !vus.insert(mot).second; k /= 26) {
            mot += static_cast<char>('A' + k % 26);
        }
        liste += mot + ' ';
    }
    return liste;
}

// n distinct words of random capitals, as long as clesDansUneCase's (ten bytes): what a
// crafted list is held to, so that the two differ in their buckets alone and not in
// the length of their words, which the sort's cost follows, nor in how many of them
// share a key.
inline std::string clesOrdinaires(std::size_t n, unsigned graine = 1) {
    std::mt19937 g(graine);
    std::unordered_set<std::string> faits;
    std::string liste;
    while (faits.size() < n) {
        std::string mot = capitales(g, 10);
        if (faits.insert(mot).second) {
            liste += mot + ' ';
        }
    }
    return liste;
}
