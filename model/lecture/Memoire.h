// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How much memory a load may take without putting the game, or the system, at risk.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// What the window keeps for itself, whatever the lists take: Qt's open dialog takes
// 77 MiB of address space when it first shows (the threads that watch and read the
// folder, their stacks), a message box and the window's paint buffers a few more. A
// table that took that memory would leave the window unable to draw itself.
constexpr std::size_t reserveDeLaFenetre = std::size_t{128} << 20;

// What the process can still be given at all: the memory the system has available,
// or less under an address-space limit; SIZE_MAX where neither says.
std::size_t memoireUtilisable();

// Half of what the system still has (MemAvailable, or the free pages where the kernel
// does not say) and, when the process has an address-space limit, half of what is left
// under it, once the window's reserve is set apart.
std::size_t budgetDeChargement();

// The bytes that the text of /proc/meminfo says are available, at most as many as a
// size_t holds; none where it does not say.
std::optional<std::size_t> memoireDisponible(std::string_view meminfo);
