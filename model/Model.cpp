// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The table itself: its records, kept in zones by number, the filing of a word, the
// draw of letters and the check of a word, as the game asks for them.

#include "Model.h"

#include "Hasard.h"
#include "Interne.h"
#include "Tri.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

TabListes::~TabListes() {
    vider();
}

void TabListes::agrandir(std::size_t n) {
    if (n > UINT32_MAX - nbEnregistrements) {
        throw std::bad_alloc(); // record numbers are 32 bits
    }
    while (placesLibres < n) {
        blocs.reserve(blocs.size() + 1);
        blocs.emplace_back(Zone::grandePage);
        octets += Zone::grandePage;
        placesLibres += parBloc;
    }
    // At most three slots in four taken, so that a probe ends soon on an empty one.
    if (nbIndexees >= seuilIndex) {
        agrandirIndex(std::max(tailleInitialeIndex, 2 * nbPlaces()));
    }
    if (enChargement && nbAttente == capaciteAttente) {
        Zone plus(std::max(tailleInitialeIndex, 2 * nbAttente) * sizeof(CleEnAttente));
        std::memcpy(plus.donnees(), attente.donnees(), nbAttente * sizeof(CleEnAttente));
        attente = std::move(plus);
        capaciteAttente = attente.taille() / sizeof(CleEnAttente);
        preparerJonctions();
    }
}

Liste* TabListes::creerListe(Chaine&& texte, bool disponible) noexcept {
    assert(placesLibres > 0);
    if (placeSuivante == finDuBloc) {
        // The block is full, or there was none: the next one is there, made by agrandir.
        placeSuivante = blocs[nbEnregistrements / parBloc].donnees();
        finDuBloc = placeSuivante + parBloc * sizeof(Liste);
    }
    Liste* l = ::new (placeSuivante) Liste{std::move(texte), nullptr, nullptr, disponible};
    placeSuivante += sizeof(Liste);
    ++nbEnregistrements;
    --placesLibres;
    octets += l->texte.octetsSurLeTas();
    return l;
}

void TabListes::vider() {
    oublier(0);
}

void TabListes::viderLesTetes() {
    // Only the heads of buckets that received keys have changed.
    for (std::size_t i = caseOccupeeApres(0); i < taille; i = caseOccupeeApres(i)) {
        Liste& t = tete(i);
        ecrireCompte(t, 0);
        t.suivant = nullptr;
    }
    oublier(taille);
}

void TabListes::oublier(std::size_t gardes) {
    assert(!enChargement && gardes <= nbEnregistrements);
    // Block by block, in the order the records were made.
    for (std::size_t debut = 0; debut < nbEnregistrements; debut += parBloc) {
        const std::size_t fin = std::min<std::size_t>(nbEnregistrements, debut + parBloc);
        const std::size_t premier = std::max(gardes, debut);
        if (premier < fin) {
            auto* bloc = std::launder(reinterpret_cast<Liste*>(blocs[debut / parBloc].donnees()));
            std::destroy_n(bloc + (premier - debut), fin - premier);
        }
    }
    // A bucket's state is set only once a key is linked into it, which marks it.
    for (std::size_t i = caseOccupeeApres(0); i < taille; i = caseOccupeeApres(i)) {
        cases[i] = {};
    }
    occupees.fill(0);
    multiples.fill(0);
    nbDisponibles = 0;
    index = Zone();
    nbIndexees = 0;
    seuilIndex = 0;
    blocs.erase(blocs.begin() + static_cast<std::ptrdiff_t>((gardes + parBloc - 1) / parBloc),
                blocs.end());
    // The records kept are heads, whose counts are held in their texts.
    octets = blocs.size() * Zone::grandePage;
    nbEnregistrements = static_cast<std::uint32_t>(gardes);
    placesLibres = blocs.size() * parBloc - gardes;
    placeSuivante = blocs.empty() ? nullptr
                                  : blocs.back().donnees() +
                                        (gardes - (blocs.size() - 1) * parBloc) * sizeof(Liste);
    finDuBloc = blocs.empty() ? nullptr : blocs.back().donnees() + parBloc * sizeof(Liste);
}

Liste* TabListes::ajouterCle(std::size_t i, Chaine&& cle, std::uint64_t h, Repere& libre) noexcept {
    // ajouter has made room for the record and for its slot in the index.
    Liste* k = creerListe(std::move(cle), true);
    const std::uint32_t numero = nbEnregistrements - 1;
    occuper(libre, {static_cast<std::uint16_t>(i), 0, numero}, h);
    ++nbIndexees;
    ++cases[i].nbCles;
    // Linked into its bucket's chain when the load ends, with the other new keys.
    assert(enChargement);
    clesEnAttente()[nbAttente++] = {numero, static_cast<std::uint16_t>(i)};
    return k;
}

void initListes(TabListes& table) {
    // The heads of a table that has them are kept and made empty: making 27,001 new
    // ones was most of what starting a game cost.
    if (table.nbEnregistrements >= TabListes::taille) {
        table.viderLesTetes();
        return;
    }
    table.vider();
    table.reserver(TabListes::taille);
    for (std::size_t i = 0; i < TabListes::taille; ++i) {
        table.creerListe(Chaine("0"), false);
    }
}

std::size_t TabListes::suivanteDans(const Carte& carte, std::size_t i) {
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

std::uint16_t hacher(std::string_view s) {
    // Only the length taken as a 16-bit count is hashed, so of a string of 65536 bytes
    // or more only the first (length mod 65536) bytes count.
    const std::size_t longueur = s.size() % 65536;
    // Multiplying by 32 at every byte and taking the remainder makes byte i count
    // 32^(longueur - 1 - i) times. 32 is 2^5, and 2^16 leaves 1 modulo 65535, so that
    // is 2^(5 (longueur - 1 - i) mod 16): each byte is shifted on its own and the
    // bytes are added up, with no chain of multiplications from one to the next. The
    // sum stays below 65536 * 255 * 2^15, far within 64 bits.
    std::uint64_t somme = 0;
    unsigned decalage = 5 * static_cast<unsigned>(longueur + 15) % 16; // 5 (longueur - 1) mod 16
    for (std::size_t i = 0; i < longueur; ++i) {
        somme += std::uint64_t{static_cast<unsigned char>(s[i])} << decalage;
        decalage = (decalage + 11) % 16; // 5 less, modulo 16
    }
    return static_cast<std::uint16_t>(somme % 65535);
}

std::uint16_t numeroCase(std::string_view s) {
    return static_cast<std::uint16_t>(hacher(s) % nbCases + 1);
}

int compteCles(const Liste& tete) {
    int n = 0;
    const std::string_view t = tete.texte;
    std::from_chars(t.data(), t.data() + t.size(), n);
    return n;
}

void TabListes::ajouter(Chaine&& cle, Chaine&& mot, std::size_t i, std::uint64_t h) {
    reserver(2); // the word, and its key if it is new
    Liste* w = creerListe(std::move(mot), false);
    // reserver has made the index, if there was none.
    Repere* r = trouver(i, cle, h);
    if (r->numero == 0) {
        ajouterCle(i, std::move(cle), h, *r)->mots = w;
        return;
    }
    const Liste& p = enregistrement(r->numero);
    // The first word of a key keeps the last one in its otherwise unused suivant, so
    // that a list repeating one word a million times does not walk a million words
    // for each of them.
    Liste& premier = modifiable(*p.mots);
    Liste& dernier = premier.suivant != nullptr ? modifiable(*premier.suivant) : premier;
    dernier.mots = w;
    premier.suivant = w;
}

void ajouterMot(std::string cle, std::string mot, int numero, TabListes& table) {
    assert(numero >= 0 && numero <= nbCases);
    const auto i = static_cast<std::size_t>(numero);
    const std::uint64_t h = TabListes::hacherCle(i, cle);
    // A load of one word: keys reach their chains one way only, the way a list's do.
    Chaine texteCle(cle);
    Chaine texteMot(mot);
    const TabListes::Chargement chargement(table);
    table.ajouter(std::move(texteCle), std::move(texteMot), i, h);
}

void rangerMot(const std::string& mot, TabListes& table) {
    std::string cle = mot;
    trierLettres(cle);
    const int numero = numeroCase(cle);
    ajouterMot(std::move(cle), mot, numero, table);
}

namespace {

// When the scan finds no bucket to take, the draw is made among the keys not yet
// drawn, or among all keys once every one has been drawn, so that small lists,
// whose buckets mostly hold a single key, stay playable. Null when there is none.
const Liste* tirerParmiToutes(const TabListes& table) {
    const std::size_t total = table.nbClesEnTout();
    if (total == 0) {
        return nullptr;
    }
    const std::size_t libres = table.nbClesDisponibles();
    const bool parmiLibres = libres > 0;
    int rang = hasard().tirage(static_cast<int>(parmiLibres ? libres : total));
    for (std::size_t i = table.caseOccupeeApres(0); i < TabListes::taille;
         i = table.caseOccupeeApres(i)) {
        for (const Liste* k = table[i]->suivant; k != nullptr; k = k->suivant) {
            if (parmiLibres && !k->disponible) {
                continue;
            }
            if (rang-- == 0) {
                return k;
            }
        }
    }
    assert(false && "the rank drawn lies within the keys counted");
    return nullptr;
}

} // namespace

bool tirerLettres(int debut, TabListes& table, std::string& lettres) {
    assert(debut >= 0 && debut < nbCases);
    std::size_t i = static_cast<std::size_t>(debut);
    // The table counts a bucket's keys beside its head, whose text would have to be
    // read as a number: on a small list the scan passes thousands of empty buckets.
    auto compte = [&table](std::size_t j) { return static_cast<int>(table.nbCles(j)); };
    int n = compte(i);
    // A bucket reached by the scan is taken only when a draw over its count is
    // not zero: a bucket with a single key is never taken this way.
    const Liste* p = nullptr;
    // A draw over one key or none gives 0: only buckets of two keys or more need one.
    while (n == 0) {
        i = table.caseMultipleApres(i);
        if (i >= TabListes::taille) {
            p = tirerParmiToutes(table);
            break;
        }
        n = hasard().tirage(compte(i));
    }
    if (n != 0) {
        // Walking from the head, which is never available, always reaches its first key.
        p = table[i]->suivant;
        for (int k = 1; p->suivant != nullptr && k < n && !p->disponible; ++k) {
            p = p->suivant;
        }
    }
    if (p == nullptr) {
        lettres.clear();
        return false;
    }
    if (p->disponible) {
        TabListes::modifiable(*p).disponible = false;
        --table.nbDisponibles;
    }
    lettres.assign(p->texte.vue());
    return true;
}

int verifierMot(const std::string& mot, const std::string& cle, int caseMot, int caseLettres,
                const std::string& lettres, const TabListes& table) {
    // Equal buckets alone do not make an anagram: two keys may share a bucket.
    const bool lePlusLong = caseMot == caseLettres && cle == lettres;
    const Liste* p = table.chercherCle(static_cast<std::size_t>(caseMot), cle);
    if (p == nullptr) {
        return codeMotInconnu;
    }
    for (const Liste* w = p->mots; w != nullptr; w = w->mots) {
        if (w->texte == mot) {
            return lePlusLong ? codeAnagramme : codeMotValable;
        }
    }
    return codeMotInconnu;
}
