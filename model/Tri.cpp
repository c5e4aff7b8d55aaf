// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Sorting a word's letters, the one step of a load that touches every byte of it.
// Keys of up to 16 bytes, nearly every word, are sorted in one SSE2 register by a
// network without a branch on the letters; longer ones by insertion, and words of
// megabytes (a list without spaces) by counting, which stays linear.

#include "Tri.h"

#include "Model.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

void trierParInsertion(std::string& s) {
    auto octet = [](char c) { return static_cast<unsigned char>(c); };
    for (std::size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        std::size_t j = i;
        for (; j > 0 && octet(s[j - 1]) > octet(c); --j) {
            s[j] = s[j - 1];
        }
        s[j] = c;
    }
}

#if defined(__SSE2__)
// Up to 16 bytes are sorted in one register by Batcher's odd-even merge sort (K. E.
// Batcher, "Sorting networks and their applications", 1968; Knuth, The Art of Computer
// Programming, vol. 3, 5.3.4): for 16 inputs, 63 comparators in 10 layers, each of
// which compares every byte i of a set with byte i + k, for one distance k, and puts
// the smaller first. No branch depends on the letters, where an insertion sort
// mispredicts at every other step, and bytes need no stable order.
struct Etage {
    alignas(16) std::array<unsigned char, 16> bas{};  // the bytes i that take the smaller
    alignas(16) std::array<unsigned char, 16> haut{}; // the bytes i + k that take the larger
};

constexpr std::size_t nbOctetsTries = 16;

constexpr std::array<Etage, 10> etages = [] {
    std::array<Etage, 10> faits{};
    std::size_t e = 0;
    constexpr std::size_t n = nbOctetsTries;
    for (std::size_t p = 1; p < n; p *= 2) {
        for (std::size_t k = p; k > 0; k /= 2, ++e) {
            for (std::size_t j = k % p; j + k < n; j += 2 * k) {
                for (std::size_t i = 0; i < k && i + j + k < n; ++i) {
                    if ((i + j) / (2 * p) == (i + j + k) / (2 * p)) {
                        faits[e].bas[i + j] = 0xFF;
                        faits[e].haut[i + j + k] = 0xFF;
                    }
                }
            }
        }
    }
    return faits;
}();

constexpr std::size_t nbComparateurs() {
    std::size_t n = 0;
    for (const Etage& etage : etages) {
        for (const unsigned char b : etage.bas) {
            n += b != 0;
        }
    }
    return n;
}
static_assert(nbComparateurs() == 63, "Batcher's network for 16 inputs");

template <int k> __m128i comparerEchanger(__m128i x, const Etage& etage) {
    const __m128i bas = _mm_load_si128(reinterpret_cast<const __m128i*>(etage.bas.data()));
    const __m128i haut = _mm_load_si128(reinterpret_cast<const __m128i*>(etage.haut.data()));
    const __m128i voisins = _mm_srli_si128(x, k);
    const __m128i petits = _mm_and_si128(_mm_min_epu8(x, voisins), bas);
    const __m128i grands = _mm_and_si128(_mm_slli_si128(_mm_max_epu8(x, voisins), k), haut);
    const __m128i restes = _mm_andnot_si128(_mm_or_si128(bas, haut), x);
    return _mm_or_si128(restes, _mm_or_si128(petits, grands));
}

// The bytes of s, then 0xFF up to 16. Read with loads that overlap rather than one of
// 16 bytes, so that not a byte past the word is read, and straight from the string,
// where a copy first would make the load wait for the copy's smaller stores.
__m128i chargerOctets(const std::string& s) {
    const std::size_t n = s.size();
    assert(n <= nbOctetsTries);
    const char* p = s.data();
    std::uint64_t bas = 0;  // bytes 0 to 7, in the machine's order, which is little-endian
    std::uint64_t haut = 0; // bytes 8 to 15
    if (n >= 8) {
        std::uint64_t fin; // bytes n - 8 to n - 1
        std::memcpy(&bas, p, 8);
        std::memcpy(&fin, p + n - 8, 8);
        haut = n == 8 ? 0 : fin >> (8 * (nbOctetsTries - n));
    } else if (n >= 4) {
        std::uint32_t debut, fin; // bytes 0 to 3 and n - 4 to n - 1, the same where they meet
        std::memcpy(&debut, p, 4);
        std::memcpy(&fin, p + n - 4, 4);
        bas = debut | std::uint64_t{fin} << (8 * (n - 4));
    } else if (n > 0) {
        auto octet = [&](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])}; };
        bas = octet(0) | octet(n / 2) << (8 * (n / 2)) | octet(n - 1) << (8 * (n - 1));
    }
    const __m128i octets =
        _mm_set_epi64x(static_cast<long long>(haut), static_cast<long long>(bas));
    const __m128i rangs = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i dedans = _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(n)), rangs);
    return _mm_or_si128(octets, _mm_andnot_si128(dedans, _mm_set1_epi8(-1)));
}

// 0xFF beyond the word is never below a byte, so it stays beyond.
void trierParReseau(const std::string& source, std::string& cible) {
    __m128i x = chargerOctets(source);
    x = comparerEchanger<1>(x, etages[0]);
    x = comparerEchanger<2>(x, etages[1]);
    x = comparerEchanger<1>(x, etages[2]);
    x = comparerEchanger<4>(x, etages[3]);
    x = comparerEchanger<2>(x, etages[4]);
    x = comparerEchanger<1>(x, etages[5]);
    x = comparerEchanger<8>(x, etages[6]);
    x = comparerEchanger<4>(x, etages[7]);
    x = comparerEchanger<2>(x, etages[8]);
    x = comparerEchanger<1>(x, etages[9]);
    alignas(16) std::array<char, nbOctetsTries> tries;
    _mm_store_si128(reinterpret_cast<__m128i*>(tries.data()), x);
    cible.assign(tries.data(), source.size());
}
#endif

} // namespace

void trierVers(const std::string& mot, std::string& cle) {
#if defined(__SSE2__)
    if (mot.size() <= nbOctetsTries) {
        trierParReseau(mot, cle);
        return;
    }
#endif
    cle = mot;
    trierLettres(cle);
}

void trierLettres(std::string& s) {
    // Words are short, where comparing beats counting; a list without spaces is one
    // word of megabytes, where counting is linear.
#if defined(__SSE2__)
    if (s.size() <= nbOctetsTries) {
        trierParReseau(s, s);
        return;
    }
#endif
    if (s.size() <= 64) {
        trierParInsertion(s);
        return;
    }
    std::array<std::size_t, 256> effectifs{};
    for (const char c : s) {
        ++effectifs[static_cast<unsigned char>(c)];
    }
    auto suite = s.begin();
    for (std::size_t octet = 0; octet < effectifs.size(); ++octet) {
        suite = std::fill_n(suite, effectifs[octet], static_cast<char>(octet));
    }
}
