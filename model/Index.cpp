// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The index that finds a key among all those of the table: open addressing over slots
// of a few bytes, each naming a key record by number, with its bucket and a fingerprint
// of its hash, so that most searches read one slot and one record. The hash is keyed
// by a secret drawn at start-up (SipHash-1-3), so that no list can be made to pile its
// keys into one run of slots, and the number of slots follows the number of keys.

#include "Interne.h"
#include "Model.h"
#include "SipHash.h"
#include "Tri.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <utility>

namespace {

struct Secret {
    std::uint64_t k0;
    std::uint64_t k1;
};

const Secret& secret() {
    static const Secret s = [] {
        std::random_device source;
        auto mot = [&] { return std::uint64_t{source()} << 32 | source(); };
        return Secret{mot(), mot()};
    }();
    return s;
}

} // namespace

std::uint64_t TabListes::hacherCle(std::size_t i, std::string_view cle) {
    return SipHash13(secret().k0 ^ i, secret().k1).hacher(cle.data(), cle.size());
}

std::uint64_t TabListes::hacherCle(std::size_t i, const CleTriee& triee, std::string_view cle) {
    SipHash13 hachage(secret().k0 ^ i, secret().k1);
    return triee.courte ? hachage.hacherCourt(triee.octets[0], triee.octets[1], cle.size())
                        : hachage.hacher(cle.data(), cle.size());
}

namespace {

// The slot where the search for h starts, among n: the high bits of h scaled to n, so
// that the index need not have a power of two of slots and can be sized to its keys.
std::size_t premierePlace(std::uint64_t h, std::size_t n) {
#if defined(__SIZEOF_INT128__)
    __extension__ typedef unsigned __int128 Produit;
    return static_cast<std::size_t>((static_cast<Produit>(h) * n) >> 64);
#else
    // Where size_t has 32 bits, so has n: the high half of h times n, with what the
    // low half carries into it.
    static_assert(sizeof(std::size_t) <= 4);
    const std::uint64_t haut = (h >> 32) * n;
    const std::uint64_t bas = (h & 0xFFFFFFFF) * n;
    return static_cast<std::size_t>((haut + (bas >> 32)) >> 32);
#endif
}

// Taken from the low bits, which say nothing of the slot.
std::uint16_t empreinteDe(std::uint64_t h) {
    return static_cast<std::uint16_t>(h);
}

} // namespace

bool TabListes::semblable(const Repere& r, std::size_t i, std::uint64_t h) {
    return r.numeroCase == i && r.empreinte == empreinteDe(h);
}

std::size_t TabListes::apres(std::size_t position) const {
    return position + 1 == nbPlaces() ? 0 : position + 1;
}

template <typename Cle>
TabListes::Repere* TabListes::trouver(std::size_t i, const Cle& cle, std::uint64_t h) const {
    if (nbPlaces() == 0) {
        return nullptr;
    }
    for (std::size_t position = premierePlace(h, nbPlaces());; position = apres(position)) {
        Repere& r = places()[position];
        if (r.numero == 0 || (semblable(r, i, h) && enregistrement(r.numero).texte == cle)) {
            return &r;
        }
    }
}

template TabListes::Repere* TabListes::trouver(std::size_t, const std::string_view&,
                                               std::uint64_t) const;
template TabListes::Repere* TabListes::trouver(std::size_t, const Chaine&, std::uint64_t) const;

void TabListes::occuper(Repere& libre, Repere repere, std::uint64_t h) {
    repere.empreinte = empreinteDe(h);
    libre = repere;
}

void TabListes::indexer(Repere repere, std::uint64_t h) {
    std::size_t position = premierePlace(h, nbPlaces());
    while (places()[position].numero != 0) {
        position = apres(position);
    }
    occuper(places()[position], repere, h);
}

void TabListes::annoncer(std::size_t i, std::uint64_t h) const {
    __builtin_prefetch(&cases[i]);
    if (nbPlaces() != 0) {
        __builtin_prefetch(&places()[premierePlace(h, nbPlaces())]);
    }
}

const Liste* TabListes::cleProbable(std::size_t i, std::uint64_t h) const {
    if (nbPlaces() == 0) {
        return nullptr;
    }
    const Repere& r = places()[premierePlace(h, nbPlaces())];
    return r.numero != 0 && semblable(r, i, h) ? &enregistrement(r.numero) : nullptr;
}

void TabListes::prevoirCles(std::size_t n) {
    const std::size_t voulue = std::max(tailleInitialeIndex, (nbIndexees + n) * 4 / 3 + 1);
    if (voulue > nbPlaces()) {
        agrandirIndex(voulue);
    }
}

void TabListes::agrandirIndex(std::size_t taille) {
    // Fresh from the system, the slots are all empty already; clearing them anyway
    // takes each page once, for writing, where the first search would map it for
    // reading and the first key fault on it again. Every slot of the pages is used.
    const Zone ancien = std::exchange(index, Zone(taille * sizeof(Repere)));
    std::memset(index.donnees(), 0, index.taille());
    octets += index.taille() - ancien.taille();
    seuilIndex = 3 * nbPlaces() / 4;
    const std::size_t ancienNb = ancien.taille() / sizeof(Repere);
    const auto* anciennes = reinterpret_cast<const Repere*>(ancien.donnees());
    // The keys are read again to hash them, in no order memory likes: asking for each
    // a few slots ahead hides most of the wait.
    constexpr std::size_t avance = 16;
    for (std::size_t j = 0; j < ancienNb; ++j) {
        if (j + avance < ancienNb && anciennes[j + avance].numero != 0) {
            __builtin_prefetch(&enregistrement(anciennes[j + avance].numero));
        }
        const Repere& r = anciennes[j];
        if (r.numero != 0) {
            indexer(r, hacherCle(r.numeroCase, enregistrement(r.numero).texte));
        }
    }
}

const Liste* TabListes::chercherCle(std::size_t i, std::string_view cle) const {
    const Repere* r = trouver(i, cle, hacherCle(i, cle));
    return r == nullptr || r->numero == 0 ? nullptr : &enregistrement(r->numero);
}
