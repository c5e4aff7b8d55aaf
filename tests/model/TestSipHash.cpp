// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The index's hash against the published vectors of SipHash-1-3: key 00 01 .. 0f,
// messages of the bytes 00, 01, .. of 0 to 63 bytes, as the Rust core library checks
// its own. A change that weakens the hash, or makes it another one, is caught here.
#include "SipHash.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace {

constexpr std::array<std::uint64_t, 64> attendus = {
    0xabac0158050fc4dc, 0xc9f49bf37d57ca93, 0x82cb9b024dc7d44d, 0x8bf80ab8e7ddf7fb,
    0xcf75576088d38328, 0xdef9d52f49533b67, 0xc50d2b50c59f22a7, 0xd3927d989bb11140,
    0x369095118d299a8e, 0x25a48eb36c063de4, 0x79de85ee92ff097f, 0x70c118c1f94dc352,
    0x78a384b157b4d9a2, 0x306f760c1229ffa7, 0x605aa111c0f95d34, 0xd320d86d2a519956,
    0xcc4fdd1a7d908b66, 0x9cf2689063dbd80c, 0x8ffc389cb473e63e, 0xf21f9de58d297d1c,
    0xc0dc2f46a6cce040, 0xb992abfe2b45f844, 0x7ffe7b9ba320872e, 0x525a0e7fdae6c123,
    0xf464aeb267349c8c, 0x45cd5928705b0979, 0x3a3e35e3ca9913a5, 0xa91dc74e4ade3b35,
    0xfb0bed02ef6cd00d, 0x88d93cb44ab1e1f4, 0x540f11d643c5e663, 0x2370dd1f8c21d1bc,
    0x81157b6c16a7b60d, 0x4d54b9e57a8ff9bf, 0x759f12781f2a753e, 0xcea1a3bebf186b91,
    0x2cf508d3ada26206, 0xb6101c2da3c33057, 0xb3f47496ae3a36a1, 0x626b57547b108392,
    0xc1d2363299e41531, 0x667cc1923f1ad944, 0x65704ffec8138825, 0x24f280d1c28949a6,
    0xc2ca1cedfaf8876b, 0xc2164bfc9f042196, 0xa16e9c9368b1d623, 0x49fb169c8b5114fd,
    0x9f3143f8df074c46, 0xc6fdaf2412cc86b3, 0x7eaf49d10a52098f, 0x1cf313559d292f9a,
    0xc44a30dda2f41f12, 0x36fae98943a71ed0, 0x318fb34c73f0bce6, 0xa27abf3670a7e980,
    0xb4bcc0db243c6d75, 0x23f8d852fdb71513, 0x8f035f4da67d8a08, 0xd89cd0e5b7e8f148,
    0xf6f4e6bcf7a644ee, 0xaec59ad80f1837f2, 0xc3b2f6154b6694e0, 0x9d199062b7bbb3a8,
};

TEST(SipHash13, DonneLesValeursPublieesPourLaCleDeReference) {
    if constexpr (std::endian::native != std::endian::little) {
        GTEST_SKIP() << "the vectors are those of a machine that reads words little-endian";
    }
    constexpr std::uint64_t k0 = 0x0706050403020100ULL;
    constexpr std::uint64_t k1 = 0x0f0e0d0c0b0a0908ULL;
    std::array<char, 64> message{};
    for (std::size_t i = 0; i < message.size(); ++i) {
        message[i] = static_cast<char>(i);
    }
    for (std::size_t n = 0; n < attendus.size(); ++n) {
        EXPECT_EQ(SipHash13(k0, k1).hacher(message.data(), n), attendus[n]) << n << " bytes";
    }
}

// A load hands the hash a key of 16 bytes or fewer as two words, zero beyond it.
TEST(SipHash13, UnMessageCourtEnDeuxMotsDonneLeMemeHache) {
    std::mt19937_64 g(3);
    for (std::size_t n = 0; n <= 16; ++n) {
        std::array<char, 16> message{};
        for (std::size_t i = 0; i < n; ++i) {
            message[i] = static_cast<char>(g());
        }
        std::array<std::uint64_t, 2> mots{};
        std::memcpy(mots.data(), message.data(), message.size());
        const std::uint64_t k0 = g();
        const std::uint64_t k1 = g();
        EXPECT_EQ(SipHash13(k0, k1).hacherCourt(mots[0], mots[1], n),
                  SipHash13(k0, k1).hacher(message.data(), n))
            << n << " bytes";
    }
}

} // namespace
