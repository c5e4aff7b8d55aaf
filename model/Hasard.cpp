// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Hasard.h"

#include <chrono>
#include <random>

namespace {

// Draws numbers from a clock-seeded generator, reached through one shared pointer that a test can
// redirect.
class HasardHorloge : public Hasard {
public:
    int tirage(int n) override {
        // From n = 0 down, the bounds 0 and n - 1 would be reversed, which
        // uniform_int_distribution forbids.
        if (n <= 1) {
            return 0;
        }
        const auto instant = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        generateur.seed(static_cast<std::mt19937::result_type>(instant));
        return std::uniform_int_distribution<int>(0, n - 1)(generateur);
    }

private:
    std::mt19937 generateur;
};

HasardHorloge horloge;
Hasard* courant = &horloge;

} // namespace

// Follows the pointer at each call: a reference kept from earlier misses a later replacement.
Hasard& hasard() {
    return *courant;
}

HasardInstalle::HasardInstalle(Hasard& remplacant) : Remplacement(courant, remplacant) {}
