// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The new keys of a load under way, kept in filing order until its end links them into
// their buckets' chains all at once: linking each as it comes would write into the last
// key and the head of its bucket, two misses anywhere in memory for nearly every word.
// A load of many keys links them in one sweep over the buckets; a load of a few
// thousand or fewer, whose buckets stay in the caches, one by one, where a sweep would
// visit all 27,001 buckets for them.
#pragma once

#include "Model.h"
#include "NumeroCase.h"
#include "Registre.h"
#include "Zone.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

class NouvellesCles {
public:
    // The keys a load holds before its room must grow; past as many, the keys are
    // linked in a sweep.
    static constexpr std::size_t capaciteInitiale = 4096;

    // A load begins, with room for capacite new keys, or capaciteInitiale if more.
    void commencer(std::size_t capacite);
    bool enCours() const { return actif; }

    // Makes room for one more key: filing it then cannot fail.
    void reserverUne() {
        if (nb == capacite) {
            agrandir();
        }
    }
    // Key record numero, new in bucket i, in the room reserverUne made.
    void ajouter(std::uint32_t numero, std::size_t i) noexcept {
        assert(actif && nb < capacite);
        cles()[nb++] = {numero, static_cast<std::uint16_t>(i)};
    }

    // Ends the load: hands each bucket that received keys to relier(i, premiere,
    // derniere, n), with premiere the first of its n new keys, each linked to the next
    // through suivant, and derniere the number of the last; then gives the room back.
    // Returns the number of keys.
    template <typename Relier>
    std::size_t terminer(const Registre& registre, Relier&& relier) noexcept;

private:
    struct CleEnAttente {
        std::uint32_t numero;
        std::uint16_t numeroCase;
    };
    struct Jonction {
        Liste* premiere = nullptr;  // the first new key of the bucket
        std::uint32_t derniere = 0; // and its last
        std::uint32_t nombre = 0;
    };
    CleEnAttente* cles() const { return reinterpret_cast<CleEnAttente*>(zone.donnees()); }
    void agrandir();
    // A load of many keys links them in one sweep, which needs a junction for each
    // bucket: made when the room for new keys grows past the first.
    void preparerJonctions();

    // Neither is counted in the table's bytes: they live only as long as the load,
    // and take a fifth of what its key records do.
    Zone zone;
    std::size_t nb = 0;
    std::size_t capacite = 0;
    std::vector<Jonction> jonctions;
    bool actif = false;
};

template <typename Relier>
std::size_t NouvellesCles::terminer(const Registre& registre, Relier&& relier) noexcept {
    const CleEnAttente* const debut = cles();
    const CleEnAttente* const fin = debut + nb;
    if (jonctions.empty()) {
        // Few keys: each after the last of its bucket, in filing order.
        for (const CleEnAttente* a = debut; a != fin; ++a) {
            relier(std::size_t{a->numeroCase}, registre[a->numero], a->numero, 1);
        }
    } else {
        // From the last key back, each new key learns the next one of its bucket, so
        // the records are visited once each, in one sweep through memory.
        for (const CleEnAttente* a = fin; a-- != debut;) {
            Liste& k = registre[a->numero];
            Jonction& j = jonctions[a->numeroCase];
            if (j.derniere == 0) {
                j.derniere = a->numero;
            }
            k.suivant = j.premiere;
            j.premiere = &k;
            ++j.nombre;
        }
        for (std::size_t i = 0; i < jonctions.size(); ++i) {
            if (const Jonction& j = jonctions[i]; j.premiere != nullptr) {
                relier(i, *j.premiere, j.derniere, j.nombre);
            }
        }
    }
    const std::size_t n = nb;
    // Given back, not kept for the next load.
    zone = Zone();
    nb = 0;
    capacite = 0;
    jonctions = std::vector<Jonction>();
    actif = false;
    return n;
}
