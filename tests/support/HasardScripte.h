// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws that a test decides in advance.
#pragma once

#include "Hasard.h"

#include <deque>
#include <initializer_list>
#include <stdexcept>

class HasardScripte : public Hasard {
public:
    HasardScripte() : installe(*this) {}

    void prevoir(std::initializer_list<int> tirages) {
        prevus.insert(prevus.end(), tirages.begin(), tirages.end());
    }

    // Draws over zero or one value give 0 and use nothing from the script; once the
    // script is used up every draw gives 0.
    int tirage(int n) override {
        ++nbTirages;
        if (n <= 1 || prevus.empty()) {
            return 0;
        }
        const int t = prevus.front();
        prevus.pop_front();
        if (t < 0 || t >= n) {
            throw std::logic_error("scripted draw outside 0 to n - 1");
        }
        return t;
    }

    int nbTirages = 0;

private:
    std::deque<int> prevus;
    HasardInstalle installe;
};
