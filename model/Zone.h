// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Memory taken whole from the system for many small objects that never move.
#pragma once

#include "Remplacement.h"

#include <cstddef>

// Where zones take their memory: straight from the system by default, and in tests
// from one that fails on demand.
class Pages {
public:
    virtual ~Pages() = default;
    // octets bytes, a multiple of the page size, starting at a multiple of alignement,
    // a power of two no smaller than a page, and all zero, as the system gives them;
    // null when the system has none.
    virtual void* prendre(std::size_t octets, std::size_t alignement) = 0;
    virtual void rendre(void* debut, std::size_t octets) noexcept = 0;
};

// The system's own, for replacements that wrap it.
Pages& pagesDuSysteme();

class PagesInstallees : public Remplacement<Pages> {
public:
    explicit PagesInstallees(Pages& remplacantes);
};

// A zone of grandePage bytes or more starts on a boundary of the system's large pages
// and asks to be backed by them: filling it then takes one page fault for 2 MiB instead
// of one for 4 KiB, and reading it at random misses the address cache far less. Its
// memory comes from the system rather than the allocator, which would reserve twice
// the address space to align it.
class Zone {
public:
    static constexpr std::size_t grandePage = std::size_t{2} << 20;

    Zone() = default;
    // At least taille bytes, all zero; throws std::bad_alloc.
    explicit Zone(std::size_t taille);
    ~Zone();
    Zone(Zone&& autre) noexcept;
    Zone& operator=(Zone&& autre) noexcept;

    std::byte* donnees() const { return debut; }
    std::size_t taille() const { return octets; }

    // The bytes all zones of the process hold at this moment.
    static std::size_t octetsEnService();

private:
    std::byte* debut = nullptr;
    std::size_t octets = 0;
};
