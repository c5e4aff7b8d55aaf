// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How much memory a load may take without putting the game, or the system, at risk.
#pragma once

#include <cstddef>

// Half of what the system still has (MemAvailable, or the free pages where the kernel
// does not say) and, when the process has an address-space limit, half of what is left
// under it.
std::size_t budgetDeChargement();
