// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// SipHash-1-3 (Aumasson and Bernstein, 2012, with one compression and three
// finalisation rounds), the keyed hash made for tables that outside input fills:
// without its 128-bit secret no one can tell which keys collide, so no list can be
// made to pile its keys into one slot of the index. Words are read in the machine's
// byte order: on little-endian machines the results are the published ones, which
// the tests check; elsewhere only which secret-dependent values come out changes.
// Kept whole in this header, so that the hash of every word is inlined where a load
// asks for it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

class SipHash13 {
public:
    SipHash13(std::uint64_t k0, std::uint64_t k1)
        : v0(k0 ^ 0x736f6d6570736575ULL), v1(k1 ^ 0x646f72616e646f6dULL),
          v2(k0 ^ 0x6c7967656e657261ULL), v3(k1 ^ 0x7465646279746573ULL) {}

    std::uint64_t hacher(const char* octets, std::size_t n) {
        const std::size_t complets = n & ~std::size_t{7};
        for (std::size_t i = 0; i < complets; i += 8) {
            std::uint64_t m;
            std::memcpy(&m, octets + i, sizeof m);
            absorber(m);
        }
        std::uint64_t reste = 0;
        for (std::size_t i = 0; i < (n & 7); ++i) {
            reste |= static_cast<std::uint64_t>(static_cast<unsigned char>(octets[complets + i]))
                     << (8 * i);
        }
        return finir(reste, n);
    }

    // The same for n <= 16 bytes already held in two words in the machine's order,
    // zero beyond the message: no byte is read again.
    std::uint64_t hacherCourt(std::uint64_t bas, std::uint64_t haut, std::size_t n) {
        if (n >= 8) {
            absorber(bas);
            bas = haut;
        }
        if (n >= 16) {
            absorber(haut);
            bas = 0;
        }
        return finir(bas, n);
    }

private:
    // The last bytes, fewer than 8, with the length.
    std::uint64_t finir(std::uint64_t reste, std::size_t n) {
        absorber(reste | static_cast<std::uint64_t>(n) << 56);
        v2 ^= 0xFF;
        tour();
        tour();
        tour();
        return v0 ^ v1 ^ v2 ^ v3;
    }

    void absorber(std::uint64_t m) {
        v3 ^= m;
        tour();
        v0 ^= m;
    }
    void tour() {
        v0 += v1;
        v1 = std::rotl(v1, 13) ^ v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16) ^ v2;
        v0 += v3;
        v3 = std::rotl(v3, 21) ^ v0;
        v2 += v1;
        v1 = std::rotl(v1, 17) ^ v2;
        v2 = std::rotl(v2, 32);
    }

    std::uint64_t v0, v1, v2, v3;
};
