// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Opens the real files, and reads them as a test decides: in small pieces, with a
// look at the game between pieces, changing the file after the first piece, failing
// after so many bytes, or refusing to open at all.
#pragma once

#include "Lecteur.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <system_error>

class OuvreurScripte : public Ouvreur {
public:
    OuvreurScripte() : installe(*this) {}

    std::size_t morceau = std::numeric_limits<std::size_t>::max();
    std::size_t echecApres = std::numeric_limits<std::size_t>::max();
    std::error_code echec = std::make_error_code(std::errc::io_error); // after echecApres
    std::error_code refus;
    std::function<void()> avantChaqueLecture;
    std::function<void()> apresPremiereLecture;

    std::unique_ptr<SourceOctets> ouvrir(const std::filesystem::path& chemin,
                                         std::error_code& erreur) override {
        if (refus) {
            erreur = refus;
            return nullptr;
        }
        std::unique_ptr<SourceOctets> fichier = ouvrirFichier(chemin, erreur);
        if (fichier == nullptr) {
            return nullptr;
        }
        return std::make_unique<Source>(*this, std::move(fichier));
    }

private:
    class Source : public SourceOctets {
    public:
        Source(OuvreurScripte& script, std::unique_ptr<SourceOctets> fichier)
            : script(script), fichier(std::move(fichier)) {}

        std::size_t lire(char* tampon, std::size_t taille, std::error_code& erreur) override {
            if (script.avantChaqueLecture) {
                script.avantChaqueLecture();
            }
            if (donnes >= script.echecApres) {
                erreur = script.echec;
                return 0;
            }
            const std::size_t lus = fichier->lire(
                tampon, std::min({taille, script.morceau, script.echecApres - donnes}), erreur);
            donnes += lus;
            if (premiere && script.apresPremiereLecture) {
                script.apresPremiereLecture();
            }
            premiere = false;
            return lus;
        }

        std::uintmax_t tailleAnnoncee() const override { return fichier->tailleAnnoncee(); }

    private:
        OuvreurScripte& script;
        std::unique_ptr<SourceOctets> fichier;
        std::size_t donnes = 0;
        bool premiere = true;
    };

    OuvreurInstalle installe;
};
