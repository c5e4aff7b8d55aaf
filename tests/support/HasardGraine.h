// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A generator seeded once, in use for as long as it lives: draws as the game's do, but
// the same in every run.
#pragma once

#include "Hasard.h"

#include <random>

class HasardGraine : public Hasard {
public:
    explicit HasardGraine(unsigned graine) : generateur(graine) {}

    int tirage(int n) override {
        return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(generateur);
    }

private:
    std::mt19937 generateur;
    HasardInstalle installe{*this};
};
