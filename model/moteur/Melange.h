// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hash of a short key, 16 bytes or fewer held in two words: each word, mixed with
// a secret, multiplied by the other into 128 bits, whose halves are folded together,
// twice. A load hashes nearly every word this way, in about a tenth of what SipHash
// takes. Not a keyed hash in the cryptographic sense: the index draws its secrets
// again whenever a probe runs long, so that a list made to collide under one secret
// does not stay slow.
#pragma once

#include <cstddef>
#include <cstdint>

// The two halves of a times b, folded into one word.
inline std::uint64_t replier(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
    __extension__ typedef unsigned __int128 Produit;
    const Produit p = static_cast<Produit>(a) * b;
    return static_cast<std::uint64_t>(p) ^ static_cast<std::uint64_t>(p >> 64);
#else
    // Where there is no 128-bit product, from four of 32 bits.
    const std::uint64_t a0 = a & 0xFFFFFFFF;
    const std::uint64_t a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFF;
    const std::uint64_t b1 = b >> 32;
    const std::uint64_t bas = a0 * b0;
    const std::uint64_t milieu1 = a1 * b0;
    const std::uint64_t milieu2 = a0 * b1;
    const std::uint64_t haut = a1 * b1;
    const std::uint64_t croise = (bas >> 32) + (milieu1 & 0xFFFFFFFF) + (milieu2 & 0xFFFFFFFF);
    const std::uint64_t basPlein = (croise << 32) | (bas & 0xFFFFFFFF);
    const std::uint64_t hautPlein = haut + (milieu1 >> 32) + (milieu2 >> 32) + (croise >> 32);
    return basPlein ^ hautPlein;
#endif
}

struct SecretDuMelange {
    std::uint64_t s0;
    std::uint64_t s1;
    std::uint64_t s2;
};

// bas and haut hold the n bytes of the key in the machine's order, zero beyond them;
// graine tells the key's bucket apart.
inline std::uint64_t melanger(const SecretDuMelange& s, std::uint64_t graine, std::uint64_t bas,
                              std::uint64_t haut, std::size_t n) {
    const std::uint64_t h = replier(bas ^ s.s0, haut ^ s.s1 ^ graine);
    return replier(h ^ s.s2, static_cast<std::uint64_t>(n) ^ s.s0);
}
