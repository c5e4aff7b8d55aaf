// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A list held in memory, handed out a few bytes at a time so that words straddle reads;
// it can fail once its bytes are out.
#pragma once

#include "Lecteur.h"

#include <algorithm>
#include <cstring>
#include <string>

class SourceMemoire : public SourceOctets {
public:
    SourceMemoire(std::string octets, std::size_t pas, int erreurFinale = 0)
        : octets(std::move(octets)), pas(pas), erreurFinale(erreurFinale) {}

    std::size_t lire(char* tampon, std::size_t taille, std::error_code& erreur) override {
        const std::size_t n = std::min({taille, pas, octets.size() - lu});
        if (n == 0 && erreurFinale != 0) {
            erreur = std::error_code(erreurFinale, std::generic_category());
        }
        std::memcpy(tampon, octets.data() + lu, n);
        lu += n;
        return n;
    }

private:
    std::string octets;
    std::size_t pas;
    int erreurFinale;
    std::size_t lu = 0;
};
