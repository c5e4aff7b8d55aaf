// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Zones: whole pages from the system, on a large-page boundary once they are large
// enough to be backed by large pages, given back exactly once.
#include "PagesComptees.h"
#include "Zone.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <new>
#include <unistd.h>
#include <utility>

namespace {

TEST(Zone, TientLaTailleDemandeeEnPagesEntieres) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    constexpr std::size_t grande = Zone::grandePage;
    struct Cas {
        std::size_t demande;
        bool surGrandePage;
    };
    for (const Cas cas : {Cas{1, false}, Cas{4096, false}, Cas{5000, false}, Cas{grande - 1, false},
                          Cas{grande, true}, Cas{grande + 1, true}, Cas{3410 * 1024, true}}) {
        const std::size_t avant = octetsDesZones();
        {
            const Zone zone(cas.demande);
            ASSERT_NE(zone.donnees(), nullptr) << cas.demande;
            EXPECT_GE(zone.taille(), cas.demande);
            EXPECT_LT(zone.taille() - cas.demande, page);
            EXPECT_EQ(zone.taille() % page, 0u);
            const auto debut = reinterpret_cast<std::uintptr_t>(zone.donnees());
            EXPECT_EQ(debut % (cas.surGrandePage ? grande : page), 0u) << cas.demande;
            std::memset(zone.donnees(), 0x5A, zone.taille()); // every byte is there to write
            EXPECT_EQ(octetsDesZones(), avant + zone.taille());
        }
        EXPECT_EQ(octetsDesZones(), avant) << cas.demande;
    }
}

TEST(Zone, SansPagesEchoueSansRienGarder) {
    PagesComptees refusees(true);
    const PagesInstallees installees(refusees);
    const std::size_t avant = octetsDesZones();
    EXPECT_THROW(Zone{Zone::grandePage}, std::bad_alloc);
    EXPECT_EQ(refusees.prises, 1);
    EXPECT_EQ(refusees.rendues, 0);
    EXPECT_EQ(octetsDesZones(), avant);
}

TEST(Zone, DeplaceeSeRendUneSeuleFois) {
    PagesComptees comptees;
    const PagesInstallees installees(comptees);
    {
        Zone a(4096);
        std::byte* const debut = a.donnees();
        Zone b(std::move(a));
        EXPECT_EQ(a.donnees(), nullptr);
        EXPECT_EQ(b.donnees(), debut);
        Zone c(8192);
        c = std::move(b); // c's own pages go back now
        EXPECT_EQ(comptees.rendues, 1);
        EXPECT_EQ(c.donnees(), debut);
        Zone& meme = c;
        c = std::move(meme);
        EXPECT_EQ(c.donnees(), debut); // kept, not given back, by a move onto itself
    }
    EXPECT_EQ(comptees.prises, 2);
    EXPECT_EQ(comptees.rendues, 2);
}

} // namespace
