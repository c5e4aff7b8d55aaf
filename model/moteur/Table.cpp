// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The table's own operations: the filing of a word, and the linking of new keys into
// their buckets.

#include "Table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <charconv>

namespace {

// A count is a few digits, which the text holds in place.
void ecrireCompte(Liste& tete, std::size_t n) noexcept {
    std::array<char, 24> chiffres;
    const auto fin = std::to_chars(chiffres.data(), chiffres.data() + chiffres.size(), n).ptr;
    tete.texte = Texte16(std::string_view(chiffres.data(), fin));
}

std::size_t lireCompte(const Liste& tete) noexcept {
    std::size_t n = 0;
    const std::string_view t = tete.texte;
    std::from_chars(t.data(), t.data() + t.size(), n);
    return n;
}

} // namespace

void Table::initialiser() {
    exigerHorsChargement();
    // The heads of a table that has them are kept and made empty: a fuzzer that
    // empties one table before each input would otherwise make 27,001 heads each time.
    if (registre.nombre() >= taille) {
        viderLesTetes();
        return;
    }
    vider();
    registre.reserver(taille);
    for (std::size_t i = 0; i < taille; ++i) {
        derniere[i] = &registre.creer(Texte16("0"), false);
    }
}

void Table::viderLesTetes() {
    // Only the heads of buckets that received keys have changed.
    for (std::size_t i = caseOccupeeApres(0); i < taille; i = caseOccupeeApres(i)) {
        Liste& t = teteModifiable(i);
        ecrireCompte(t, 0);
        t.suivant = nullptr;
    }
    oublier(taille);
}

void Table::oublier(std::uint32_t gardes) {
    assert(ajoutees.empty());
    registre.oublier(gardes);
    if (gardes < taille) {
        derniere.fill(nullptr);
    } else {
        // A bucket's last key is other than its head only once a key is linked into
        // it, which marks it.
        for (std::size_t i = caseOccupeeApres(0); i < taille; i = caseOccupeeApres(i)) {
            derniere[i] = &teteModifiable(i);
        }
    }
    occupees.fill(0);
    multiples.fill(0);
    nbDisponibles = 0;
    index.vider();
}

std::size_t Table::nbCles(std::size_t i) const {
    return i < registre.nombre() ? lireCompte(teteModifiable(i)) : 0;
}

void Table::ranger(const Texte16& cle, const Texte16& mot, std::size_t i, std::uint64_t h) {
    // Room for the word, its key if it is new and the key's slot: from here on nothing
    // can fail.
    registre.reserver(2);
    index.reserverUneCle();
    // reserverUneCle has given the index slots, if it had none.
    IndexDesCles::Repere* r = index.trouver(i, cle, h);
    if (r->numero == 0 && index.sondeTropLongue()) {
        index.resemer();
        h = index.hacher(i, cle);
        r = index.trouver(i, cle, h);
    }
    Liste& w = registre.creer(mot, false);
    if (r->numero == 0) {
        Liste& k = registre.creer(cle, true);
        k.mots = &w;
        const std::uint32_t numero = registre.nombre() - 1;
        index.occuper(*r, i, numero, h);
        relier(i, k);
        if (!ajoutees.empty()) {
            ++ajoutees[i];
        } else {
            compter(i, 1);
        }
        return;
    }
    // The first word of a key keeps the last one in its otherwise unused suivant, so
    // that a list repeating one word a million times does not walk a million words
    // for each of them.
    Liste& premier = Registre::modifiable(*registre[r->numero].mots);
    Liste& dernier = premier.suivant != nullptr ? Registre::modifiable(*premier.suivant) : premier;
    dernier.mots = &w;
    premier.suivant = &w;
}

void Table::compter(std::size_t i, std::size_t n) noexcept {
    Liste& t = teteModifiable(i);
    const std::size_t total = lireCompte(t) + n;
    ecrireCompte(t, total);
    marquerCase(i, total);
    nbDisponibles += n; // a new key is not drawn yet
}

void Table::commencerChargement() {
    exigerHorsChargement();
    // Slots from the start, which the ring's requests to memory read.
    index.reserverUneCle();
    ajoutees.assign(taille, 0);
}

void Table::terminerChargement() noexcept {
    for (std::size_t i = 0; i < taille; ++i) {
        if (ajoutees[i] != 0) {
            compter(i, ajoutees[i]);
        }
    }
    ajoutees = std::vector<std::uint32_t>();
}

void Table::ajouterMot(std::string_view cle, std::string_view mot, std::size_t i) {
    exigerHorsChargement();
    ranger(registre.texte(cle), registre.texte(mot), i, index.hacher(i, cle));
}

void Table::marquerTiree(const Liste& cle) {
    if (cle.disponible()) {
        Registre::modifiable(cle).texte.marquer(false);
        --nbDisponibles;
    }
}

std::size_t Table::suivanteDans(const Carte& carte, std::size_t i) {
    std::size_t j = i + 1;
    if (j >= taille) {
        return taille;
    }
    // The bits of the word of j from j on, then whole words.
    std::uint64_t bits = carte[j / 64] & (~std::uint64_t{0} << j % 64);
    std::size_t mot = j / 64;
    while (bits == 0) {
        if (++mot == carte.size()) {
            return taille;
        }
        bits = carte[mot];
    }
    return std::min(taille, mot * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
}
