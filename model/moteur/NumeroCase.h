// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bucket a key is filed in: a 16-bit sum of its bytes, each shifted by its place,
// then its remainder by the number of buckets. The game asks it byte by byte, a load
// from the register its sort leaves; both are made of the two definitions below, so
// that they cannot drift apart.
#pragma once

#include "Model.h"

#include <cstddef>
#include <cstdint>

// How far byte i of a key of n bytes is shifted before the bytes are added up, so that
// the sum modulo 65535 is the key's bytes read as a number in base 32. 32 is 2^5, and
// 2^16 leaves 1 modulo 65535, so byte i counts 32^(n - 1 - i) = 2^(5 (n - 1 - i) mod 16)
// times: each byte is shifted on its own, with no chain of multiplications.
constexpr unsigned decalageDeLOctet(std::size_t n, std::size_t i) {
    return static_cast<unsigned>(5 * ((n - 1 - i) % 16) % 16);
}

// The bucket of a sum of shifted bytes.
constexpr std::uint16_t caseDeLaSomme(std::uint64_t somme) {
    return static_cast<std::uint16_t>(somme % 65535 % nbCases + 1);
}

// The same without dividing, for every sum below sommeRepliableMax. 65536 is 1 modulo
// 65535, so the high half adds to the low one: below 65535 + 2^13, one subtraction
// brings it below 65535. There, r times c, the inverse of nbCases rounded up, over
// 2^32, is r / nbCases plus r (c nbCases - 2^32) / (nbCases 2^32), less than
// 1 / nbCases, which cannot carry r / nbCases, whose fraction is at most
// 1 - 1 / nbCases, to the next whole number: the quotient is the product's high half.
// A load asks it for nearly every word, where a remainder by 65535 made so takes more
// steps, and subtracting nbCases twice a branch on the sum or two more steps.
inline constexpr std::uint32_t sommeRepliableMax = std::uint32_t{1} << 29;
constexpr std::uint16_t caseDeLaSommeRepliee(std::uint32_t somme) {
    std::uint32_t reste = (somme & 0xFFFF) + (somme >> 16);
    reste = reste >= 65535 ? reste - 65535 : reste;
    constexpr std::uint64_t inverse = ((std::uint64_t{1} << 32) + nbCases - 1) / nbCases;
    static_assert((inverse * nbCases - (std::uint64_t{1} << 32)) * 65535 <
                  (std::uint64_t{1} << 32));
    const auto quotient = static_cast<std::uint32_t>(reste * inverse >> 32);
    return static_cast<std::uint16_t>(reste - quotient * nbCases + 1);
}
