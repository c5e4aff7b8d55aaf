// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EcritureSure.h"

#include <system_error>

namespace fs = std::filesystem;

std::optional<fs::path> fichierAEcrire(const fs::path& chemin, std::string& erreur) {
    fs::path fichier = chemin;
    std::error_code e;
    // As many links as the system itself follows before it gives up.
    for (int liens = 0; fs::is_symlink(fs::symlink_status(fichier, e)); ++liens) {
        if (liens == 40) {
            erreur = "trop de liens symboliques";
            return std::nullopt;
        }
        const fs::path cible = fs::read_symlink(fichier, e);
        if (e) {
            erreur = e.message();
            return std::nullopt;
        }
        fichier = cible.is_absolute() ? cible : fichier.parent_path() / cible;
    }
    const fs::file_status etat = fs::status(fichier, e);
    if (fs::exists(etat) && !fs::is_regular_file(etat)) {
        erreur = "ce n'est pas un fichier ordinaire";
        return std::nullopt;
    }
    return fichier;
}
