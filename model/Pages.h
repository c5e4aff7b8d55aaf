// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the table takes its large blocks of memory: a seam, so that tests can count
// them or refuse them.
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

// The bytes the table's blocks of every table of the process hold at this moment.
std::size_t octetsDesZones();
