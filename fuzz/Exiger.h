// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A broken invariant stops the fuzzer on the input, saying which.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void exiger(bool condition, const char* quoi) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", quoi);
        std::abort();
    }
}
