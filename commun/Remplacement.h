// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Puts a replacement of a process-wide service in use for as long as it lives, then
// restores the one before it (tests only).
#pragma once

#include <utility>

template <class Service> class Remplacement {
public:
    Remplacement(Service*& enUsage, Service& remplacant)
        : enUsage(enUsage), precedent(std::exchange(enUsage, &remplacant)) {}
    ~Remplacement() { enUsage = precedent; }
    Remplacement(const Remplacement&) = delete;
    Remplacement& operator=(const Remplacement&) = delete;

private:
    Service*& enUsage;
    Service* precedent;
};
