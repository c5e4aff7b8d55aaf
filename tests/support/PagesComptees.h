// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pages from the system, counted as they go and come back, or all refused.
#pragma once

#include "Pages.h"

class PagesComptees : public Pages {
public:
    explicit PagesComptees(bool refuser = false) : refuser(refuser) {}
    void* prendre(std::size_t octets, std::size_t alignement) override {
        ++prises;
        return refuser ? nullptr : pagesDuSysteme().prendre(octets, alignement);
    }
    void rendre(void* debut, std::size_t octets) noexcept override {
        ++rendues;
        pagesDuSysteme().rendre(debut, octets);
    }
    bool refuser;
    int prises = 0;
    int rendues = 0;
};
