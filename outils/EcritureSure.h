// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a list may be written without harm to what is there.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The file that writing chemin must replace: chemin itself, or the file its symbolic
// links lead to, so that the links stay and the list they name is the new one. Nothing,
// with the reason in erreur, when that is something else than a regular file (a
// folder, a device, a pipe), which a new file would replace without a word.
std::optional<std::filesystem::path> fichierAEcrire(const std::filesystem::path& chemin,
                                                    std::string& erreur);
