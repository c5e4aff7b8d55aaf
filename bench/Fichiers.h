// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word lists the benchmarks load.
#pragma once

#include "ListeGeneree.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// A file written for the run and removed after it.
class FichierTemporaire {
public:
    FichierTemporaire(const std::string& nom, const std::string& octets)
        : chemin_(std::filesystem::temp_directory_path() /
                  ("tarvello-bench-" + std::to_string(getpid()) + "-" + nom + ".txt")) {
        std::ofstream(chemin_, std::ios::binary) << octets;
    }
    ~FichierTemporaire() { std::filesystem::remove(chemin_); }
    FichierTemporaire(const FichierTemporaire&) = delete;
    FichierTemporaire& operator=(const FichierTemporaire&) = delete;

    const std::filesystem::path& chemin() const { return chemin_; }

private:
    std::filesystem::path chemin_;
};

struct Dictionnaire {
    std::filesystem::path chemin;
    const char* origine;
};

// Debian's French dictionary as scripts/dictionnaire converts it, when wfrench was
// installed at build time; otherwise a generated list of the same size.
inline const Dictionnaire& dictionnaire() {
#ifdef TARVELLO_DICTIONNAIRE
    if (std::filesystem::exists(TARVELLO_DICTIONNAIRE)) {
        static const Dictionnaire wfrench{TARVELLO_DICTIONNAIRE, "wfrench"};
        return wfrench;
    }
#endif
    static const FichierTemporaire fichier("dictionnaire", listeGeneree(341582));
    static const Dictionnaire genere{fichier.chemin(), "generee"};
    return genere;
}
