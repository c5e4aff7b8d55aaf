// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The table as the game asks for it: the face over the engine, the draw of letters,
// the check of a word and the load of a list.

#include "Model.h"

#include "Chargement.h"
#include "Decoupe.h"
#include "Hasard.h"
#include "Memoire.h"
#include "Table.h"

#include <algorithm>
#include <cassert>
#include <utility>

TabListes::TabListes() : moteur(std::make_unique<Table>()) {}
TabListes::~TabListes() = default;

const Liste* TabListes::operator[](std::size_t i) const {
    return moteur->tete(i);
}
const Liste* TabListes::chercherCle(std::size_t i, std::string_view cle) const {
    return moteur->chercherCle(i, cle);
}
std::size_t TabListes::nbCles(std::size_t i) const {
    return moteur->nbCles(i);
}
std::size_t TabListes::caseOccupeeApres(std::size_t i) const {
    return moteur->caseOccupeeApres(i);
}
std::size_t TabListes::caseMultipleApres(std::size_t i) const {
    return moteur->caseMultipleApres(i);
}
std::size_t TabListes::nbClesEnTout() const {
    return moteur->nbClesEnTout();
}
std::size_t TabListes::nbClesDisponibles() const {
    return moteur->nbClesDisponibles();
}
std::size_t TabListes::nbListes() const {
    return moteur->nbListes();
}
std::size_t TabListes::octetsEnUsage() const {
    return moteur->octetsEnUsage();
}

void initListes(TabListes& table) {
    table.moteur->initialiser();
}

void ajouterMot(std::string cle, std::string mot, int numero, TabListes& table) {
    assert(numero >= 0 && numero <= nbCases);
    table.moteur->ajouterMot(cle, mot, static_cast<std::size_t>(numero));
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
            if (parmiLibres && !k->disponible()) {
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
    table.moteur->exigerHorsChargement();
    std::size_t i = static_cast<std::size_t>(debut);
    auto compte = [&table](std::size_t j) { return static_cast<int>(table.nbCles(j)); };
    int n = compte(i);
    // A bucket reached by the scan is taken only when a draw over its count is
    // not zero: a bucket with a single key is never taken this way.
    const Liste* p = nullptr;
    // A draw over one key or none gives 0: only buckets of two keys or more need one,
    // and the table knows them without reading a head.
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
        for (int k = 1; p->suivant != nullptr && k < n && !p->disponible(); ++k) {
            p = p->suivant;
        }
    }
    if (p == nullptr) {
        lettres.clear();
        return false;
    }
    table.moteur->marquerTiree(*p);
    lettres.assign(p->texte.vue());
    return true;
}

Verdict verifierMot(const std::string& mot, const std::string& cle, int caseMot, int caseLettres,
                    const std::string& lettres, const TabListes& table) {
    // Equal buckets alone do not make an anagram: two keys may share a bucket.
    const bool lePlusLong = caseMot == caseLettres && cle == lettres;
    const Liste* p = table.chercherCle(static_cast<std::size_t>(caseMot), cle);
    if (p == nullptr) {
        return Verdict::motInconnu;
    }
    for (const Liste* w = p->mots; w != nullptr; w = w->mots) {
        if (w->texte == mot) {
            return lePlusLong ? Verdict::anagramme : Verdict::motValable;
        }
    }
    return Verdict::motInconnu;
}

namespace {

// Stops a load once the table has grown by budget bytes. The words that wait to be
// filed count already: a long one's texts are in the table's zones as soon as it is
// read. A word costs its bytes twice, as word and as key, so a word of more than a
// third of the budget is not read whole.
struct Garde {
    const Table& table;
    std::size_t budget;
    // The table's bytes past which the load stops: its bytes at the start and the
    // budget, or every size when they would overflow.
    std::size_t limite = budget > SIZE_MAX - table.octetsEnUsage() ? SIZE_MAX
                                                                   : table.octetsEnUsage() + budget;

    bool continuer() const { return table.octetsEnUsage() <= limite; }
    std::size_t motMax() const { return budget == SIZE_MAX ? SIZE_MAX : budget / 3; }
};

} // namespace

// The splitting and the staged filing, inlined into one loop: apart, the calls between
// them cost 2 % of a load's instructions.
[[gnu::flatten]] ResultatLecture chargerMots(SourceOctets& source, TabListes& table,
                                             const std::function<void()>& apresMot,
                                             std::size_t budget) {
    // The garde first: the slots a load gives an empty index count in its budget.
    const Garde garde{*table.moteur, budget};
    Table::Chargement chargement(*table.moteur);
    auto surMot = [&](MotAvecMarge mot) {
        chargement.ranger(mot);
        if (apresMot) {
            apresMot();
        }
    };
    const ResultatLecture resultat = decouperEnMots(
        source, surMot, [&] { return garde.continuer(); }, garde.motMax());
    chargement.finir();
    return resultat;
}

ResultatLecture chargerFichier(const std::filesystem::path& chemin, TabListes& table,
                               const std::function<void()>& apresMot, std::size_t budget) {
    ResultatLecture echec;
    const std::unique_ptr<SourceOctets> source = ouvrirListe(chemin, echec);
    if (source == nullptr) {
        return echec;
    }
    // Every word takes more memory in the table than in its file: a file larger than
    // what the process can be given would never fit, whatever budget it was allowed.
    if (source->tailleAnnoncee() > std::min(budget, memoireUtilisable())) {
        return {0, Echec::tropGrand, {}};
    }
    // French words and their space take about twelve bytes: an index sized for that
    // many keys seldom has to grow, and no more than a fifth of the budget goes to it.
    // An index memory cannot hold says, before any word, that the list cannot be held;
    // the table is as it was.
    constexpr std::size_t octetsParMot = 12;
    try {
        table.moteur->prevoirCles(std::min(source->tailleAnnoncee(), std::uintmax_t{budget} / 5) /
                                  octetsParMot);
    } catch (const std::bad_alloc&) {
        return {0, Echec::tropGrand, {}};
    }
    return chargerMots(*source, table, apresMot, budget);
}
