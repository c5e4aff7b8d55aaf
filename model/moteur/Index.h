// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The index that finds a key among all those of the table: open addressing over slots
// of a few bytes, each naming a key record by number, with its bucket and a fingerprint
// of its hash, so that most searches read one slot and one record. The hash is keyed
// by secrets each index draws for itself: a multiply hash for keys of 16 bytes or
// fewer, nearly every key, SipHash-1-3 for longer ones. A probe that runs long, as a
// list made to collide would make them, draws new secrets and places every key again,
// so that no list can keep its keys piled into one run of slots; the cost of a key
// stays flat however many keys a bucket holds, and the number of slots follows the
// number of keys.
#pragma once

#include "Melange.h"
#include "Model.h"
#include "Registre.h"
#include "Tri.h"
#include "Zone.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class IndexDesCles {
public:
    // The slots of an index that has not grown yet.
    static constexpr std::size_t tailleInitiale = 4096;

    struct Repere {
        std::uint16_t numeroCase;
        std::uint16_t empreinte;
        std::uint32_t numero; // of the key record; 0, a head's, for an empty slot
    };

    // A probe longer than this many slots draws new secrets: with three slots in four
    // taken at the most, an ordinary table's longest probes stay well below it.
    static constexpr std::size_t sondeMax = 256;

    // The index reads the keys from the records it names.
    explicit IndexDesCles(const Registre& registre) : registre(registre) { tirerSecrets(); }

    std::uint64_t hacher(std::size_t i, std::string_view cle) const;
    // The same for a key just sorted, from what the sort left of it.
    std::uint64_t hacher(std::size_t i, const MotTrie& trie) const;
    // Changes each time the secrets are drawn again: a hash made before is then stale.
    std::uint32_t tirage() const { return tirages; }

    // The key record of bucket i holding cle, or null when there is none.
    const Liste* chercher(std::size_t i, std::string_view cle) const;

    // The slot of the key, or the empty slot where its search ended, which is where the
    // key goes, in an index that has slots (reserverUneCle makes them). For a key as
    // asked (a std::string_view) or as a load holds it (a Texte16).
    template <typename Cle> Repere* trouver(std::size_t i, const Cle& cle, std::uint64_t h) const;

    // Makes room for one more key, so that the slot trouver then gives stays where it is.
    void reserverUneCle() {
        if (nb >= seuil) {
            grandir(2 * nbPlaces());
        }
    }
    // Whether the last search probed more than sondeMax slots.
    bool sondeTropLongue() const { return longue; }
    // Draws new secrets and places every key again, in twice the slots if the secrets
    // were drawn again at this size already. Throws std::bad_alloc, with the index as
    // it was.
    void resemer();
    // Files key record numero, of bucket i, in the empty slot where its search ended.
    void occuper(Repere& libre, std::size_t i, std::uint32_t numero, std::uint64_t h) noexcept;

    // Sizes the index for n more keys at once, so that it need not grow key by key:
    // each growth hashes every key again, reading records all over memory.
    void prevoir(std::size_t n);

    // Asks memory for the slot where the search for h starts, in an index that has
    // slots, as one has from the start of a load to its end.
    void prechargerPlace(std::uint64_t h) const;
    // The key record that the first slot for h names, when its bucket and fingerprint
    // match: very likely the key itself. In an index that has slots.
    const Liste* cleProbable(std::size_t i, std::uint64_t h) const;

    std::size_t nbCles() const { return nb; }
    std::size_t octets() const { return zone.taille(); }

    // Forgets every key and gives its slots back.
    void vider() noexcept;

private:
    void grandir(std::size_t places);
    void indexer(Repere repere, std::uint64_t h);
    Repere* places() const { return reinterpret_cast<Repere*>(zone.donnees()); }
    std::size_t nbPlaces() const { return zone.taille() / sizeof(Repere); }
    // The slot a search goes on to, from the last back to the first.
    std::size_t apres(std::size_t position) const {
        return position + 1 == nbPlaces() ? 0 : position + 1;
    }

    void tirerSecrets();

    const Registre& registre;
    SecretDuMelange melange{};
    std::uint64_t k0 = 0; // SipHash's
    std::uint64_t k1 = 0;
    std::uint32_t tirages = 0;
    bool resemeeACetteTaille = false;
    mutable bool longue = false;
    Zone zone;
    std::size_t nb = 0;
    // At most three slots in four taken, so that a probe ends soon on an empty one.
    std::size_t seuil = 0;
};
