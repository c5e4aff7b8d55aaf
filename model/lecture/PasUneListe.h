// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a name that exists is, when it is no list: a pipe, a device or a socket named
// like a list, which reading might never end. Told in one place, for the game and for
// tarvello-liste.
#pragma once

#include <filesystem>
#include <system_error>
#include <type_traits>

enum class PasUneListe { tube = 1, peripherique, prise, autre };
const std::error_category& categoriePasUneListe();
std::error_code make_error_code(PasUneListe quoi);
template <> struct std::is_error_code_enum<PasUneListe> : std::true_type {};

// Whether an open of chemin that failed with erreur (an errno) met a socket: no open
// succeeds on one (ENXIO), so only its name can say what it is.
bool estUnePrise(const std::filesystem::path& chemin, int erreur);

// What an open of chemin that failed with erreur (an errno) says: a socket as
// PasUneListe::prise, anything else as the system's error.
std::error_code erreurDOuverture(const std::filesystem::path& chemin, int erreur);
