// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Texts too long to be held in place: one block of the heap each, made and freed here.

#include "Texte16.h"

#include <new>

void Texte16::mettreSurLeTas(std::string_view texte) {
    const std::size_t n = texte.size();
    auto* bloc = static_cast<char*>(::operator new(sizeof(std::size_t) + n + 1));
    std::memcpy(bloc, &n, sizeof n);
    std::memcpy(bloc + sizeof n, texte.data(), n);
    bloc[sizeof n + n] = '\0';
    std::memset(octets, 0, sizeof octets);
    std::memcpy(octets, &bloc, sizeof bloc);
    octets[enPlace] = static_cast<char>(marqueTas);
}

void Texte16::liberer() noexcept {
    if (surLeTas()) {
        ::operator delete(tas());
        vider();
    }
}
