// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Memory taken whole from the system for many small objects that never move.
#pragma once

#include "Pages.h"

#include <cstddef>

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

private:
    std::byte* debut = nullptr;
    std::size_t octets = 0;
};
