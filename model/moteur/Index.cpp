// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The index of the keys: their hash, their slots, and its growth.

#include "Index.h"

#include "SipHash.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <random>
#include <utility>

namespace {

// A word of the system's randomness.
std::uint64_t motAuHasard(std::random_device& source) {
    return std::uint64_t{source()} << 32 | source();
}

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

// Whether the slot may hold the key of bucket i whose hash is h.
bool semblable(const IndexDesCles::Repere& r, std::size_t i, std::uint64_t h) {
    return r.numeroCase == i && r.empreinte == empreinteDe(h);
}

} // namespace

void IndexDesCles::tirerSecrets() {
    std::random_device source;
    melange = {motAuHasard(source), motAuHasard(source), motAuHasard(source)};
    k0 = motAuHasard(source);
    k1 = motAuHasard(source);
    ++tirages;
}

std::uint64_t IndexDesCles::hacher(std::size_t i, std::string_view cle) const {
    if (cle.size() > 16) {
        return SipHash13(k0 ^ i, k1).hacher(cle.data(), cle.size());
    }
    std::array<std::uint64_t, 2> mots{};
    if (!cle.empty()) {
        std::memcpy(mots.data(), cle.data(), cle.size());
    }
    return melanger(melange, i, mots[0], mots[1], cle.size());
}

std::uint64_t IndexDesCles::hacher(std::size_t i, const MotTrie& trie) const {
    // A sort without the vector registers leaves no short key in words: the same hash
    // is then made from the key's bytes.
    return trie.courte ? melanger(melange, i, trie.cleEnMots[0], trie.cleEnMots[1], trie.taille)
                       : hacher(i, trie.cle.vue());
}

template <typename Cle>
IndexDesCles::Repere* IndexDesCles::trouver(std::size_t i, const Cle& cle, std::uint64_t h) const {
    assert(nbPlaces() != 0);
    std::size_t pas = 0;
    for (std::size_t position = premierePlace(h, nbPlaces());; position = apres(position)) {
        Repere& r = places()[position];
        if (r.numero == 0 || (semblable(r, i, h) && registre[r.numero].texte == cle)) {
            longue = pas > sondeMax;
            return &r;
        }
        ++pas;
    }
}

template IndexDesCles::Repere* IndexDesCles::trouver(std::size_t, const std::string_view&,
                                                     std::uint64_t) const;
template IndexDesCles::Repere* IndexDesCles::trouver(std::size_t, const Texte16&,
                                                     std::uint64_t) const;

const Liste* IndexDesCles::chercher(std::size_t i, std::string_view cle) const {
    if (nbPlaces() == 0) {
        return nullptr;
    }
    const Repere* r = trouver(i, cle, hacher(i, cle));
    return r->numero == 0 ? nullptr : &registre[r->numero];
}

void IndexDesCles::occuper(Repere& libre, std::size_t i, std::uint32_t numero,
                           std::uint64_t h) noexcept {
    libre = {static_cast<std::uint16_t>(i), empreinteDe(h), numero};
    ++nb;
}

void IndexDesCles::indexer(Repere repere, std::uint64_t h) {
    std::size_t position = premierePlace(h, nbPlaces());
    while (places()[position].numero != 0) {
        position = apres(position);
    }
    places()[position] = repere;
}

void IndexDesCles::prechargerPlace(std::uint64_t h) const {
    assert(nbPlaces() != 0);
    __builtin_prefetch(&places()[premierePlace(h, nbPlaces())]);
}

const Liste* IndexDesCles::cleProbable(std::size_t i, std::uint64_t h) const {
    assert(nbPlaces() != 0);
    const Repere& r = places()[premierePlace(h, nbPlaces())];
    return r.numero != 0 && semblable(r, i, h) ? &registre[r.numero] : nullptr;
}

void IndexDesCles::prevoir(std::size_t n) {
    const std::size_t voulues = (nb + n) * 4 / 3 + 1;
    if (voulues > nbPlaces()) {
        grandir(voulues);
    }
}

void IndexDesCles::resemer() {
    const SecretDuMelange ancienMelange = melange;
    const std::uint64_t anciens[] = {k0, k1};
    tirerSecrets();
    try {
        grandir(resemeeACetteTaille ? 2 * nbPlaces() : nbPlaces());
    } catch (...) {
        melange = ancienMelange;
        k0 = anciens[0];
        k1 = anciens[1];
        ++tirages;
        throw;
    }
    resemeeACetteTaille = true;
    longue = false;
}

void IndexDesCles::grandir(std::size_t voulues) {
    resemeeACetteTaille = resemeeACetteTaille && voulues <= nbPlaces();
    // Fresh from the system, the slots are all empty already; a zero written into each
    // page anyway takes it once, for writing, where the first search would map it for
    // reading and the first key fault on it again. One store a page does it, where
    // clearing the whole zone took one every few bytes. Every slot of the pages is used.
    const Zone ancienne =
        std::exchange(zone, Zone(std::max(tailleInitiale, voulues) * sizeof(Repere)));
    constexpr std::size_t petitePage = 4096; // the smallest a system maps
    for (std::size_t octet = 0; octet < zone.taille(); octet += petitePage) {
        zone.donnees()[octet] = std::byte{0};
    }
    seuil = 3 * nbPlaces() / 4;
    const std::size_t ancienNb = ancienne.taille() / sizeof(Repere);
    const auto* anciens = reinterpret_cast<const Repere*>(ancienne.donnees());
    // The keys are read again to hash them, in no order memory likes: asking for each
    // a few slots ahead hides most of the wait.
    constexpr std::size_t avance = 16;
    for (std::size_t j = 0; j < ancienNb; ++j) {
        if (j + avance < ancienNb && anciens[j + avance].numero != 0) {
            __builtin_prefetch(&registre[anciens[j + avance].numero]);
        }
        const Repere& r = anciens[j];
        if (r.numero != 0) {
            // The fingerprint made anew, as the secrets may have changed.
            const std::uint64_t h = hacher(r.numeroCase, registre[r.numero].texte);
            indexer({r.numeroCase, empreinteDe(h), r.numero}, h);
        }
    }
}

void IndexDesCles::vider() noexcept {
    zone = Zone();
    nb = 0;
    seuil = 0;
}
