// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How much memory a load may take without putting the game, or the system, at risk.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

// What the window keeps for itself once a list is loaded: a load always follows the
// open dialog, whose threads and their stacks (12 MiB of address space, measured under
// X from VmSize, with one allocator arena for every thread) are there already, so what is left to
// find is a message box and the window's paint buffers, a few MiB. A table that took that memory
// would leave the window unable to draw itself.
constexpr std::size_t reserveDeLaFenetre = std::size_t{32} << 20;

// What the process can still be given at all: the least of the memory the system has
// available, of what is left under an address-space limit, and of what is left under
// the memory limits of its control group and of the groups above it; SIZE_MAX where
// none says.
std::size_t memoireUtilisable();

// What a load may take: what the process can still be given, less the window's
// reserve and, past the first 32 MiB, half of the rest for the load's own growth. A
// list of the dictionary's size loads whole whenever 80 MiB are free.
std::size_t budgetDeChargement();
std::size_t budgetPour(std::size_t utilisable);

// The bytes that the text of /proc/meminfo says are available, at most as many as a
// size_t holds; none where it does not say.
std::optional<std::size_t> memoireDisponible(std::string_view meminfo);

// What is left under the memory limits of the control group that cgroupDuProcessus
// (the text of /proc/self/cgroup) names and of every group above it, the file systems
// of the groups being mounted at racine (/sys/fs/cgroup): a limit less what the group
// uses, its inactive file pages counting as free, since the kernel takes them back
// before it kills. Version 2 (memory.max, memory.current) and version 1 (in memory/,
// memory.limit_in_bytes, memory.usage_in_bytes); none where no group limits memory.
std::optional<std::size_t> resteDansLeGroupe(std::string_view cgroupDuProcessus,
                                             const std::filesystem::path& racine);
