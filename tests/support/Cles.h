// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Letter keys chosen by the bucket they fall in, to set up collisions and
// neighbouring buckets.
#pragma once

#include "Model.h"

#include <map>
#include <string>
#include <vector>

// Every sorted three-byte string of printable ASCII characters, by bucket.
inline const std::map<int, std::vector<std::string>>& clesParCase() {
    static const auto catalogue = [] {
        std::map<int, std::vector<std::string>> parCase;
        for (char a = '!'; a <= '~'; ++a) {
            for (char b = a; b <= '~'; ++b) {
                for (char c = b; c <= '~'; ++c) {
                    const std::string cle{a, b, c};
                    parCase[numeroCase(cle)].push_back(cle);
                }
            }
        }
        return parCase;
    }();
    return catalogue;
}

// The first bucket from which a run of buckets holds at least the given numbers of keys.
inline int premiereSuiteDeCases(const std::vector<std::size_t>& minimums) {
    const auto& parCase = clesParCase();
    for (int debut = 1; debut + static_cast<int>(minimums.size()) <= nbCases; ++debut) {
        bool convient = true;
        for (std::size_t k = 0; k < minimums.size() && convient; ++k) {
            const auto it = parCase.find(debut + static_cast<int>(k));
            const std::size_t n = it == parCase.end() ? 0 : it->second.size();
            convient = n >= minimums[k];
        }
        if (convient) {
            return debut;
        }
    }
    return -1;
}

inline const std::vector<std::string>& clesDeCase(int numero) {
    return clesParCase().at(numero);
}
