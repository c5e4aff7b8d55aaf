// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the memory alone makes a word cost as a table outgrows the caches: per word,
// a record of 64 bytes written where the last one ended, and a few lines written at
// places its hash picks in a zone of 64 bytes a word, about a table's size, each asked
// for sixteen words before it is written, as a load asks for what it reads.
// The zones are written once before the clock starts, so that what the system pays to
// give them, which the table pays too, does not drown the lines. Nothing is filed.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <sys/mman.h>
#include <vector>

// Zero-filled memory of large pages where the system gives them, as the table's zones
// are: those are the engine's own, which nothing outside the word store includes.
class ZoneDuPlancher {
public:
    explicit ZoneDuPlancher(std::size_t octets) : taille(octets) {
        void* p =
            ::mmap(nullptr, taille, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        debut = p == MAP_FAILED ? nullptr : static_cast<std::byte*>(p);
        if (debut != nullptr) {
            ::madvise(debut, taille, MADV_HUGEPAGE);
        }
    }
    ~ZoneDuPlancher() {
        if (debut != nullptr) {
            ::munmap(debut, taille);
        }
    }
    ZoneDuPlancher(const ZoneDuPlancher&) = delete;
    ZoneDuPlancher& operator=(const ZoneDuPlancher&) = delete;

    std::byte* donnees() const { return debut; }

private:
    std::size_t taille;
    std::byte* debut;
};

// Seconds a word for the words of liste, with lignes lines (1 to 4) at random a word:
// one is a load's index slot; a word whose key is filed also reads the key and its last
// word, three.
inline double plancherMemoire(std::string_view liste, int lignes) {
    const auto nbMots = static_cast<std::size_t>(std::count(liste.begin(), liste.end(), ' '));
    constexpr std::size_t ligne = 64;
    const std::size_t nbLignes = nbMots + 1;
    const ZoneDuPlancher enregistrements(nbLignes * ligne);
    const ZoneDuPlancher auHasard(nbLignes * ligne);
    if (enregistrements.donnees() == nullptr || auHasard.donnees() == nullptr) {
        return 0;
    }
    std::memset(enregistrements.donnees(), 1, nbLignes * ligne);
    std::memset(auHasard.donnees(), 1, nbLignes * ligne);
    const auto debut = std::chrono::steady_clock::now();
    // The lines of a word, from its hash: one a quarter of its bits.
    auto place = [&](std::uint64_t h, int k) {
        const std::uint64_t bits = (h >> (16 * k)) * 0x9E3779B97F4A7C15u;
        return auHasard.donnees() + bits % nbLignes * ligne;
    };
    constexpr std::size_t avance = 16;
    std::vector<std::uint64_t> attente(avance);
    std::size_t n = 0;
    for (std::size_t i = 0; i < liste.size();) {
        std::size_t fin = liste.find(' ', i);
        fin = fin == std::string_view::npos ? liste.size() : fin;
        const std::string_view mot = liste.substr(i, fin - i);
        i = fin + 1;
        const std::uint64_t h = std::hash<std::string_view>{}(mot);
        for (int k = 0; k < lignes; ++k) {
            __builtin_prefetch(place(h, k));
        }
        std::uint64_t& ancien = attente[n % avance];
        if (n >= avance) {
            for (int k = 0; k < lignes; ++k) {
                std::byte* p = place(ancien, k);
                std::memcpy(p, &n, sizeof n);
            }
        }
        ancien = h;
        std::memcpy(enregistrements.donnees() + n * ligne, mot.data(),
                    mot.size() < ligne ? mot.size() : ligne);
        ++n;
    }
    const double secondes =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    return nbMots == 0 ? 0 : secondes / static_cast<double>(nbMots);
}
