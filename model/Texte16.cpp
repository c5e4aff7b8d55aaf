// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Texts too long to be held in place: one block each, of the heap, made and freed here,
// or lent.

#include "Texte16.h"

#include <new>

void Texte16::occuper(char* bloc, std::string_view texte, unsigned char marque) noexcept {
    const std::size_t n = texte.size();
    std::memcpy(bloc, &n, sizeof n);
    std::memcpy(bloc + sizeof n, texte.data(), n);
    bloc[sizeof n + n] = '\0';
    std::memset(octets, 0, sizeof octets);
    std::memcpy(octets, &bloc, sizeof bloc);
    octets[enPlace] = static_cast<char>(marque);
}

void Texte16::mettreSurLeTas(std::string_view texte) {
    occuper(static_cast<char*>(::operator new(tailleDuBloc(texte.size()))), texte, marqueTas);
}

Texte16 Texte16::dansLeBloc(void* bloc, std::string_view texte) noexcept {
    Texte16 t;
    t.occuper(static_cast<char*>(bloc), texte, marqueTas | bitPrete);
    return t;
}

void Texte16::liberer() noexcept {
    if (surLeTas()) {
        if (possedeUnBloc()) {
            ::operator delete(tas());
        }
        vider();
    }
}
