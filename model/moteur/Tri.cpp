// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Sorting a word's letters, the one step of a load that touches every byte of it.
// Keys of up to 16 bytes, nearly every word, are sorted in one SSE2 register by a
// network without a branch on the letters, and their bucket number is summed from
// that register; keys of up to 32 in two registers merged by another network; longer
// ones up to 64 bytes are sorted by insertion, and the others by counting, which stays
// linear on a word of megabytes (a list without spaces).

#include "Tri.h"

#include "NumeroCase.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

void trierParInsertion(char* s, std::size_t n) {
    auto octet = [](char c) { return static_cast<unsigned char>(c); };
    for (std::size_t i = 1; i < n; ++i) {
        const char c = s[i];
        std::size_t j = i;
        for (; j > 0 && octet(s[j - 1]) > octet(c); --j) {
            s[j] = s[j - 1];
        }
        s[j] = c;
    }
}

#if defined(__SSE2__)
__m128i charger(const std::array<unsigned char, 16>& octets) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(octets.data()));
}

// Up to 16 bytes are sorted in one register by Batcher's odd-even merge sort (K. E.
// Batcher, "Sorting networks and their applications", 1968; Knuth, The Art of Computer
// Programming, vol. 3, 5.3.4): for 16 inputs, 63 comparators in 10 layers, each of
// which compares bytes k apart, for one distance k, and puts the smaller first. No
// branch depends on the letters, where an insertion sort mispredicts at every other
// step, and bytes need no stable order.
//
// A layer compares byte j - k with byte j for every j of a lane of 2, 4, 8 or 16 bytes
// from its k-th on: each byte takes the larger of itself and the one k below, from the
// lanes shifted up, whose zeros shifted in change nothing, and the byte k below loses
// what that one gained, modulo 256 and exactly, as what it keeps is a byte. Besides the
// network's comparators, it so compares the other bytes k apart within a lane, and the
// lane is chosen so that each such pair is already in order there and stays so: every
// input of zeros and ones shows it, which is enough for a network of comparators (the
// 0-1 principle, Knuth, 5.3.4, exercise 11), and the tests against std::sort fail for
// any wider lane. Six operations a layer, with no mask, where taking the smaller at the
// lower byte from a shift down needed a mask to keep the bytes that no comparator of
// the layer joins.
struct Etage {
    int distance;
    int voie; // the lane's bytes
};

constexpr std::size_t nbOctetsTries = 16;

// Layers 0 to 2 sort each 4 bytes, 3 to 5 merge them into 8, and 6 to 9 merge the two
// halves.
constexpr std::array<Etage, 10> reseau = {
    {{1, 2}, {2, 4}, {1, 4}, {4, 8}, {2, 8}, {1, 8}, {8, 16}, {4, 16}, {2, 16}, {1, 16}}};

// Each lane of x moved k bytes up, or down, zeros shifted in.
template <int k, int voie, bool versLeHaut> __m128i decaler(__m128i x) {
    if constexpr (voie == 2) {
        return versLeHaut ? _mm_slli_epi16(x, 8 * k) : _mm_srli_epi16(x, 8 * k);
    } else if constexpr (voie == 4) {
        return versLeHaut ? _mm_slli_epi32(x, 8 * k) : _mm_srli_epi32(x, 8 * k);
    } else if constexpr (voie == 8) {
        return versLeHaut ? _mm_slli_epi64(x, 8 * k) : _mm_srli_epi64(x, 8 * k);
    } else {
        static_assert(voie == 16);
        return versLeHaut ? _mm_slli_si128(x, k) : _mm_srli_si128(x, k);
    }
}

template <int k, int voie> __m128i comparer(__m128i x) {
    const __m128i grands = _mm_max_epu8(x, decaler<k, voie, true>(x));
    const __m128i perdu = _mm_sub_epi8(x, grands);
    return _mm_add_epi8(grands, decaler<k, voie, false>(perdu));
}

template <std::size_t e> __m128i etage(__m128i x) {
    return comparer<reseau[e].distance, reseau[e].voie>(x);
}

// What a word of n bytes, 16 or fewer, needs beside its bytes, in one place that its
// length alone finds: masks loaded where the sort made them with four operations.
struct Longueur {
    alignas(16) std::array<unsigned char, 16> dedans{}; // 0xFF in the first n bytes
    alignas(16) std::array<unsigned char, 16> dehors{}; // 0xFF in the others
    // What numeroCase sums, read from the register rather than byte by byte: byte i of
    // n counts 2^decalageDeLOctet(n, i) times modulo 65535, as there, and bytes from n
    // on count 0 times. Byte 2j counts 32 times byte 2j + 1, so the pair counts as
    // 32 x[2j] + x[2j + 1], which fits 16 bits, times the weight of byte 2j + 1, here,
    // or 2^-5 = 2^11 times that of byte 2j past the word's end. 2^15 does not fit a
    // signed 16-bit lane; 2^15 - 65535, its equal modulo 65535, does.
    alignas(16) std::array<std::int16_t, nbOctetsTries / 2> facteurs{};
    // The same for the first 16 bytes of a key of 16 + n, whose others count as those
    // of a key of n.
    alignas(16) std::array<std::int16_t, nbOctetsTries / 2> facteursDuDebut{};
};

constexpr std::array<Longueur, nbOctetsTries + 1> longueurs = [] {
    std::array<Longueur, nbOctetsTries + 1> faites{};
    for (std::size_t n = 0; n <= nbOctetsTries; ++n) {
        for (std::size_t i = 0; i < nbOctetsTries; ++i) {
            (i < n ? faites[n].dedans : faites[n].dehors)[i] = 0xFF;
        }
        auto facteur = [](std::size_t longueur, std::size_t j) {
            const unsigned decalage = (decalageDeLOctet(longueur, 2 * j) + 11) % 16;
            return static_cast<std::int16_t>(decalage == 15 ? 32768 - 65535 : 1 << decalage);
        };
        for (std::size_t j = 0; j < nbOctetsTries / 2; ++j) {
            faites[n].facteurs[j] = 2 * j < n ? facteur(n, j) : 0;
            faites[n].facteursDuDebut[j] = facteur(nbOctetsTries + n, j);
        }
    }
    return faites;
}();

// The bytes of a word of 16 or fewer, in two words of the machine, zero beyond it.
struct DeuxMots {
    std::uint64_t bas = 0;  // bytes 0 to 7, in the machine's order, which is little-endian
    std::uint64_t haut = 0; // bytes 8 to 15
};

// Read with loads that overlap rather than one of 16 bytes, so that not a byte past
// the word is read, and straight from the string, where a copy first would make the
// load wait for the copy's smaller stores.
DeuxMots lireMots(std::string_view s) {
    const std::size_t n = s.size();
    assert(n <= nbOctetsTries);
    const char* p = s.data();
    std::uint64_t bas = 0;
    std::uint64_t haut = 0;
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
    return {bas, haut};
}

__m128i enVecteur(DeuxMots mots) {
    return _mm_set_epi64x(static_cast<long long>(mots.haut), static_cast<long long>(mots.bas));
}

// The same from a word with its margin: one load, with what lies past the word, which
// the masks of its length take off.
__m128i lireAvecMarge(MotAvecMarge mot) {
    static_assert(MotAvecMarge::marge + 1 >= nbOctetsTries);
    assert(mot.size() <= nbOctetsTries);
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(mot.vue().data()));
}

// The network's last four layers, which merge its two sorted halves, sort as well 16
// bytes whose first ones rise and the others fall (Batcher's bitonic merge, in the
// same paper).
__m128i nettoyer(__m128i x) {
    x = etage<6>(x);
    x = etage<7>(x);
    x = etage<8>(x);
    return etage<9>(x);
}

// The n bytes of a word sorted, from its bytes with 0xFF past them up to 16: 0xFF beyond
// the word is never below a byte, so it stays beyond.
__m128i trierComplete(__m128i x, std::size_t n) {
    x = etage<0>(x);
    x = etage<1>(x);
    x = etage<2>(x);
    x = etage<3>(x);
    x = etage<4>(x);
    x = etage<5>(x);
    // Each half of eight bytes is sorted now; the last four layers merge them. A word of
    // eight bytes or fewer has only 0xFF in its upper half, which the merge would leave
    // where it is.
    if (n <= nbOctetsTries / 2) {
        return x;
    }
    return nettoyer(x);
}

// The n bytes of a word, zero or anything beyond them, sorted, then 0xFF up to 16.
__m128i trierVecteur(__m128i octets, std::size_t n) {
    return trierComplete(_mm_or_si128(octets, charger(longueurs[n].dehors)), n);
}

// Two registers of sorted bytes merged without a branch on the letters: the second
// reversed, the smaller of each pair of bytes then rises and falls, and so does the
// larger, and all the smaller are below all the larger, so that sorting each of the two
// finishes.
__m128i renverser(__m128i x) {
    x = _mm_shuffle_epi32(x, _MM_SHUFFLE(0, 1, 2, 3));
    x = _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(2, 3, 0, 1)),
                            _MM_SHUFFLE(2, 3, 0, 1));
    return _mm_or_si128(_mm_slli_epi16(x, 8), _mm_srli_epi16(x, 8));
}

struct Fusion {
    __m128i petits; // the 16 smallest, in order
    __m128i grands; // the others
};

Fusion fusionner(__m128i bas, __m128i haut) {
    const __m128i envers = renverser(haut);
    return {nettoyer(_mm_min_epu8(bas, envers)), nettoyer(_mm_max_epu8(bas, envers))};
}

void ecrire(Fusion f, std::array<char, 2 * nbOctetsTries>& tries) {
    _mm_store_si128(reinterpret_cast<__m128i*>(tries.data()), f.petits);
    _mm_store_si128(reinterpret_cast<__m128i*>(tries.data() + nbOctetsTries), f.grands);
}

// 17 to 32 bytes: each half sorted in a register, then the two merged.
void trierEnDeuxMoities(char* s, std::size_t n) {
    assert(n > nbOctetsTries && n <= 2 * nbOctetsTries);
    const std::size_t nbHaut = n - nbOctetsTries;
    alignas(16) std::array<char, 2 * nbOctetsTries> tries;
    ecrire(
        fusionner(
            trierVecteur(enVecteur(lireMots(std::string_view(s, nbOctetsTries))), nbOctetsTries),
            trierVecteur(enVecteur(lireMots(std::string_view(s + nbOctetsTries, nbHaut))), nbHaut)),
        tries);
    std::copy_n(tries.data(), n, s);
}

// The largest a pair of bytes counts, 32 x 255 + 255, times the weights of one sign.
constexpr std::int64_t sommeExtreme(bool negative) {
    std::int64_t extreme = 0;
    for (const Longueur& l : longueurs) {
        std::int64_t somme = 0;
        for (const std::int16_t f : l.facteurs) {
            somme += (f < 0) == negative ? (32 * 255 + 255) * std::int64_t{f < 0 ? -f : f} : 0;
        }
        extreme = std::max(extreme, somme);
    }
    return extreme;
}

// Made positive by a multiple of 65535 above the most the negative weights take off,
// the sum equals numeroCase's modulo 65535, which is all its remainder needs, and stays
// within what the fold takes.
constexpr std::int32_t rendrePositive =
    65535 * static_cast<std::int32_t>((sommeExtreme(true) + 65534) / 65535);
static_assert(rendrePositive + sommeExtreme(false) < sommeRepliableMax);

// Sixteen bytes of a key, zeros past it, by pairs times their weights, in four sums.
__m128i sommesDesPaires(__m128i cle, const std::array<std::int16_t, nbOctetsTries / 2>& facteurs) {
    const __m128i paires = _mm_add_epi16(
        _mm_slli_epi16(_mm_and_si128(cle, _mm_set1_epi16(0xFF)), 5), _mm_srli_epi16(cle, 8));
    return _mm_madd_epi16(paires,
                          _mm_load_si128(reinterpret_cast<const __m128i*>(facteurs.data())));
}

// The first two of them alone hold the pairs of a key of eight bytes or fewer.
template <bool deuxSeules = false> std::int32_t sommeDesQuatre(__m128i s) {
    if constexpr (!deuxSeules) {
        s = _mm_add_epi32(s, _mm_shuffle_epi32(s, _MM_SHUFFLE(1, 0, 3, 2)));
    }
    s = _mm_add_epi32(s, _mm_shuffle_epi32(s, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_cvtsi128_si32(s);
}

// The bucket of a key of 16 bytes or fewer, zeros past it.
template <bool huitAuPlus> std::uint16_t numeroDuVecteur(__m128i cle, const Longueur& l) {
    return caseDeLaSommeRepliee(static_cast<std::uint32_t>(
        sommeDesQuatre<huitAuPlus>(sommesDesPaires(cle, l.facteurs)) + rendrePositive));
}

// The same for a key of 16 + n bytes, 0 < n <= 16, zeros past it. Each pair of bytes
// counts at most 8415 times a weight, and the weights of each half, in size, are
// powers of 2 below 2^15, each once: the sum lies within 2 x 8415 x 65535 of zero, in
// 32 bits, and is made positive by a multiple of 65535. So rare a key takes the two
// remainders.
std::uint16_t numeroDesDeuxMoities(Fusion cle, const Longueur& l) {
    const std::int64_t somme = sommeDesQuatre(_mm_add_epi32(
        sommesDesPaires(cle.petits, l.facteursDuDebut), sommesDesPaires(cle.grands, l.facteurs)));
    constexpr std::int64_t positive = std::int64_t{65535} * 32768;
    static_assert(2 * 8415 * std::int64_t{65535} <= positive && positive < std::int64_t{1} << 31);
    return caseDeLaSomme(static_cast<std::uint64_t>(somme + positive));
}
#endif

} // namespace

void trierEtNumeroter(MotAvecMarge lu, MotTrie& t, Registre& registre) {
    const std::string_view mot = lu.vue();
    t.taille = mot.size();
#if defined(__SSE2__)
    if (const std::size_t n = mot.size(); n <= nbOctetsTries) {
        const Longueur& l = longueurs[n];
        const __m128i lus = lireAvecMarge(lu);
        const __m128i octets = _mm_and_si128(lus, charger(l.dedans));
        const __m128i x = trierComplete(_mm_or_si128(lus, charger(l.dehors)), n);
        // Both with zeros beyond them, as a text held in place wants.
        const __m128i cle = _mm_and_si128(x, charger(l.dedans));
        t.numeroCase =
            n <= nbOctetsTries / 2 ? numeroDuVecteur<true>(cle, l) : numeroDuVecteur<false>(cle, l);
        t.courte = true;
        _mm_store_si128(reinterpret_cast<__m128i*>(t.cleEnMots.data()), cle);
        _mm_store_si128(reinterpret_cast<__m128i*>(t.motEnMots.data()), octets);
        // Only a word of 16 bytes is too long to be held in place: one comparison.
        static_assert(Texte16::enPlace == nbOctetsTries - 1);
        const bool tropLong = n == nbOctetsTries;
        t.enPlace = !tropLong;
        if (tropLong) {
            t.mot = registre.texte(mot);
            t.cle = registre.texte(
                std::string_view(reinterpret_cast<const char*>(t.cleEnMots.data()), n));
        }
        return;
    }
#endif
    t.courte = false;
    t.enPlace = false;
#if defined(__SSE2__)
    // 17 to 32 bytes, read as two halves, the second with what lies past the word up to
    // 16 bytes.
    if (const std::size_t n = mot.size(); n <= 2 * nbOctetsTries) {
        static_assert(MotAvecMarge::marge + 1 >= nbOctetsTries);
        const Longueur& l = longueurs[n - nbOctetsTries];
        const __m128i bas = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mot.data()));
        const __m128i haut =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(mot.data() + nbOctetsTries));
        Fusion cle =
            fusionner(trierComplete(bas, nbOctetsTries),
                      trierComplete(_mm_or_si128(haut, charger(l.dehors)), n - nbOctetsTries));
        alignas(16) std::array<char, 2 * nbOctetsTries> tries;
        ecrire(cle, tries);
        cle.grands = _mm_and_si128(cle.grands, charger(l.dedans));
        t.numeroCase = numeroDesDeuxMoities(cle, l);
        t.mot = registre.texte(mot);
        t.cle = registre.texte(std::string_view(tries.data(), n));
        return;
    }
#endif
    // Sorted where it lies: a word of megabytes is not copied once more for its sort.
    t.mot = registre.texte(mot);
    t.cle = registre.texte(mot);
    trierEnPlace(t.cle.data(), t.cle.size());
    t.numeroCase = numeroCase(t.cle);
}

void trierLettres(std::string& s) {
    trierEnPlace(s.data(), s.size());
}

void trierEnPlace(char* s, std::size_t n) {
    // Words are short, where comparing beats counting; a list without spaces is one
    // word of megabytes, where counting is linear.
#if defined(__SSE2__)
    if (n <= nbOctetsTries) {
        alignas(16) std::array<char, nbOctetsTries> tries;
        _mm_store_si128(reinterpret_cast<__m128i*>(tries.data()),
                        trierVecteur(enVecteur(lireMots(std::string_view(s, n))), n));
        std::copy_n(tries.data(), n, s);
        return;
    }
    if (n <= 2 * nbOctetsTries) {
        trierEnDeuxMoities(s, n);
        return;
    }
#endif
    if (n <= 64) {
        trierParInsertion(s, n);
        return;
    }
    std::array<std::size_t, 256> effectifs{};
    for (std::size_t i = 0; i < n; ++i) {
        ++effectifs[static_cast<unsigned char>(s[i])];
    }
    char* suite = s;
    for (std::size_t octet = 0; octet < effectifs.size(); ++octet) {
        suite = std::fill_n(suite, effectifs[octet], static_cast<char>(octet));
    }
}
