// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one source of randomness of the game, replaceable so that tests can script draws.
#pragma once

#include "Remplacement.h"

class Hasard {
public:
    virtual ~Hasard() = default;
    // A uniform draw over 0 to n - 1; a draw over zero or one value gives 0.
    virtual int tirage(int n) = 0;
};

// The generator in use: by default one reseeded from a high-resolution clock before
// every draw, so that successive draws depend on the clock rather than on each other.
Hasard& hasard();

// Puts another generator in use for as long as it lives (tests only).
class HasardInstalle : public Remplacement<Hasard> {
public:
    explicit HasardInstalle(Hasard& remplacant);
};
