// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The records of the table, made one after another in blocks of large pages that never
// move, and known by number: the index names a record in 32 bits where a pointer takes
// 64, and a record is written only when it is made, so each block is written once. The
// texts too long to be held in a record live in zones of the registre's own, one after
// another: a word has no allocation of its own to make and to free, and the records own
// nothing, so that forgetting them is giving their zones back.
#pragma once

#include "Model.h"
#include "Zone.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

class Registre {
public:
    static constexpr std::size_t parBloc = Zone::grandePage / sizeof(Liste);

    Registre() = default;
    ~Registre() { oublier(0); }
    Registre(const Registre&) = delete;
    Registre& operator=(const Registre&) = delete;

    // Makes room for n more records, so that making them cannot fail: a word is then
    // filed whole or not at all. Throws std::bad_alloc, with the records as they were.
    void reserver(std::size_t n) {
        if (n > placesLibres) {
            agrandir(n);
        }
    }

    // A text for a record: held in place, or in the registre's zones. Throws
    // std::bad_alloc.
    Texte16 texte(std::string_view t) {
        return t.size() <= Texte16::enPlace ? Texte16(t) : texteLong(t);
    }

    // A new record, numbered nombre() - 1 once made, in the room reserver made, with
    // an unmarked text that texte() made, or one held in place: the record takes its
    // bytes, and shares its zone with it.
    Liste& creer(const Texte16& texte, bool disponible) noexcept;

    // Record numero, which creer has made.
    Liste& operator[](std::uint32_t numero) const {
        return *std::launder(static_cast<Liste*>(emplacement(numero)));
    }

    std::uint32_t nombre() const { return nb; }

    // The bytes the blocks of records and the zones of texts take.
    std::size_t octets() const { return octetsPris; }

    // Forgets the records from number gardes on, and gives back the blocks left empty
    // and every zone of texts: the records kept, the heads, hold their texts in place.
    void oublier(std::uint32_t gardes) noexcept;

private:
    // A record that a link leads to, to change: every record is made here, writable,
    // and read-only only to those the table hands its chains to. The table alone,
    // inside the engine, changes records this way.
    friend class Table;
    static Liste& modifiable(const Liste& l) { return const_cast<Liste&>(l); }

    void agrandir(std::size_t n);
    Texte16 texteLong(std::string_view t);
    void* emplacement(std::uint32_t numero) const {
        return blocs[numero / parBloc].donnees() + numero % parBloc * sizeof(Liste);
    }

    std::vector<Zone> blocs;
    std::uint32_t nb = 0;
    // Where the next record goes, and how many more the blocks hold: records are made
    // in order, so their place is known without dividing their number.
    std::byte* placeSuivante = nullptr;
    std::byte* finDuBloc = nullptr;
    std::size_t placesLibres = 0;
    // Texts are written once and seldom read again: their zones need no large pages,
    // and smaller ones leave less unused at the end of a load.
    static constexpr std::size_t tailleDesZonesDeTextes = Zone::grandePage / 8;
    // The zones of texts, the place of the next text in the last one, and what is left.
    std::vector<Zone> zonesDesTextes;
    std::byte* texteSuivant = nullptr;
    std::size_t resteAuxTextes = 0;
    // Those of the blocks and the zones, counted as they are taken: a load asks for
    // them after every word.
    std::size_t octetsPris = 0;
};
