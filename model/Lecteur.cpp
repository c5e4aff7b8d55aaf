// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Lecteur.h"

#include "Chargement.h"
#include "Memoire.h"
#include "MotAvecMarge.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr char espace = ' ';
constexpr char finDeFichier = 26;

class SourceFichier : public SourceOctets {
public:
    SourceFichier(int descripteur, std::uintmax_t taille) : fd(descripteur), taille(taille) {}
    ~SourceFichier() override { ::close(fd); }
    SourceFichier(const SourceFichier&) = delete;
    SourceFichier& operator=(const SourceFichier&) = delete;

    std::size_t lire(char* tampon, std::size_t n, std::error_code& erreur) override {
        for (;;) {
            const ssize_t lus = ::read(fd, tampon, n);
            if (lus >= 0) {
                return static_cast<std::size_t>(lus);
            }
            if (errno != EINTR) {
                erreur = std::error_code(errno, std::generic_category());
                return 0;
            }
        }
    }

    std::uintmax_t tailleAnnoncee() const override { return taille; }

private:
    int fd;
    std::uintmax_t taille;
};

constexpr int modeOuverture = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// Opens a path longer than the system takes whole, one folder at a time.
int ouvrirParEtapes(const std::filesystem::path& chemin) {
    int dossier = ::open(chemin.is_absolute() ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::filesystem::path reste = chemin.relative_path();
    for (auto partie = reste.begin(); dossier >= 0 && partie != reste.end(); ++partie) {
        const bool derniere = std::next(partie) == reste.end();
        if (partie->empty()) {
            continue; // a trailing separator
        }
        const int suivant = ::openat(dossier, partie->c_str(),
                                     derniere ? modeOuverture : O_PATH | O_DIRECTORY | O_CLOEXEC);
        const int erreur = errno;
        ::close(dossier);
        errno = erreur;
        dossier = suivant;
    }
    return dossier;
}

} // namespace

namespace {

class CategoriePasUneListe : public std::error_category {
public:
    const char* name() const noexcept override { return "tarvello.pas-une-liste"; }
    std::string message(int quoi) const override {
        switch (static_cast<PasUneListe>(quoi)) {
        case PasUneListe::tube: return "a named pipe, not a file";
        case PasUneListe::peripherique: return "a device, not a file";
        case PasUneListe::prise: return "a socket, not a file";
        case PasUneListe::autre: break;
        }
        return "not a regular file";
    }
};

} // namespace

const std::error_category& categoriePasUneListe() {
    static const CategoriePasUneListe categorie;
    return categorie;
}

std::error_code make_error_code(PasUneListe quoi) {
    return {static_cast<int>(quoi), categoriePasUneListe()};
}

std::unique_ptr<SourceOctets> sourceDuDescripteur(int descripteur, std::uintmax_t taille) {
    return std::make_unique<SourceFichier>(descripteur, taille);
}

namespace {

// Hands each word to surMot, with its margin, for as long as surMot runs: in the block
// read, or, for a word that a block's end cuts, in a buffer where its pieces are
// joined. A load files most words straight from the block, with no string made for them.
template <typename SurMot, typename Continuer>
ResultatLecture decouper(SourceOctets& source, SurMot&& surMot, Continuer&& continuer,
                         std::size_t motMax) {
    // Blocks of 256 KiB, or the file's size and one byte when it says it is smaller, so
    // that a list of a few words is read at once without the rest ever being touched;
    // a file that grows meanwhile is read in more blocks. Left uninitialised: each
    // read fills what it returns.
    constexpr std::size_t tailleBloc = 256 * 1024;
    const std::uintmax_t annoncee = source.tailleAnnoncee();
    const std::size_t taille =
        annoncee == 0 ? tailleBloc
                      : static_cast<std::size_t>(
                            std::clamp<std::uintmax_t>(annoncee, 4095, tailleBloc - 1) + 1);
    TamponDeLecture bloc(taille);
    ResultatLecture resultat;
    TamponDeLecture coupe; // the start of a word that the last block ended in
    // Whether the reading may go on after the word now complete.
    auto deposer = [&](MotAvecMarge mot) __attribute__((always_inline)) {
        if (mot.empty()) {
            return true;
        }
        surMot(mot);
        ++resultat.compte;
        return continuer();
    };
    auto deposerCoupe = [&] {
        const bool suite = deposer(coupe.texte());
        coupe.vider();
        return suite;
    };
    auto tropGrand = [&] {
        resultat.echec = Echec::tropGrand;
        return resultat;
    };
    for (;;) {
        std::error_code erreur;
        const std::size_t lus = source.lire(bloc.donnees(), bloc.capacite(), erreur);
        if (erreur) {
            // The words filed before the error stay; the one cut short is dropped.
            resultat.echec = Echec::lecture;
            resultat.cause = erreur;
            return resultat;
        }
        if (lus == 0) {
            break;
        }
        const char* p = bloc.donnees();
        const char* const fin = p + lus;
        while (p != fin) {
            const char* coupure =
                std::find_if(p, fin, [](char c) { return c == espace || c == finDeFichier; });
            const auto longueur = static_cast<std::size_t>(coupure - p);
            if (longueur > motMax - coupe.size()) {
                return tropGrand(); // the word cut short is dropped, like a failed read's
            }
            if (coupure == fin) {
                coupe.ajouter(p, longueur);
                break;
            }
            bool suite = true;
            if (coupe.empty()) {
                suite = deposer(bloc.mot(p, longueur));
            } else {
                coupe.ajouter(p, longueur);
                suite = deposerCoupe();
            }
            if (!suite) {
                return tropGrand();
            }
            if (*coupure == finDeFichier) {
                return resultat;
            }
            p = coupure + 1;
        }
    }
    if (!deposerCoupe()) {
        return tropGrand();
    }
    return resultat;
}

} // namespace

ResultatLecture decouperMots(SourceOctets& source, const std::function<void(std::string&)>& surMot,
                             const std::function<bool()>& continuer, std::size_t motMax) {
    std::string mot;
    return decouper(
        source,
        [&](MotAvecMarge lu) {
            mot.assign(lu.vue()); // surMot may have taken the last one over
            surMot(mot);
        },
        [&] { return !continuer || continuer(); }, motMax);
}

namespace {

// Stops a load once the table has grown by budget bytes, counting the words that wait
// to be filed: they are many when the words are large. A word costs its bytes twice,
// as word and as key, so a word of more than a third of the budget is not read whole.
struct Garde {
    const TabListes& table;
    const TabListes::Chargement& chargement;
    std::size_t budget;
    std::size_t depart = table.octetsEnUsage();

    bool continuer() const {
        return table.octetsEnUsage() - depart + chargement.octetsEnAttente() <= budget;
    }
    std::size_t motMax() const { return budget == SIZE_MAX ? SIZE_MAX : budget / 3; }
};

} // namespace

ResultatLecture chargerMots(SourceOctets& source, TabListes& table,
                            const std::function<void()>& apresMot, std::size_t budget) {
    TabListes::Chargement chargement(table);
    const Garde garde{table, chargement, budget};
    auto surMot = [&](MotAvecMarge mot) {
        chargement.ranger(mot);
        if (apresMot) {
            apresMot();
        }
    };
    const ResultatLecture resultat = decouper(
        source, surMot, [&] { return garde.continuer(); }, garde.motMax());
    chargement.finir();
    return resultat;
}

bool estUnePrise(const std::filesystem::path& chemin, int erreur) {
    struct stat vu {};
    return erreur == ENXIO && ::stat(chemin.c_str(), &vu) == 0 && S_ISSOCK(vu.st_mode);
}

std::unique_ptr<SourceOctets> ouvrirFichier(const std::filesystem::path& chemin,
                                            std::error_code& erreur) {
    int fd = ::open(chemin.c_str(), modeOuverture);
    if (fd < 0 && errno == ENAMETOOLONG) {
        fd = ouvrirParEtapes(chemin);
    }
    if (fd < 0) {
        const int e = errno;
        erreur = estUnePrise(chemin, e) ? make_error_code(PasUneListe::prise)
                                        : std::error_code(e, std::generic_category());
        return nullptr;
    }
    struct stat etat {};
    if (::fstat(fd, &etat) != 0) {
        erreur = std::error_code(errno, std::generic_category());
    } else if (S_ISDIR(etat.st_mode)) {
        erreur = std::make_error_code(std::errc::no_such_file_or_directory);
    } else if (S_ISFIFO(etat.st_mode)) {
        erreur = PasUneListe::tube;
    } else if (S_ISCHR(etat.st_mode) || S_ISBLK(etat.st_mode)) {
        erreur = PasUneListe::peripherique;
    } else if (S_ISSOCK(etat.st_mode)) {
        erreur = PasUneListe::prise;
    } else if (!S_ISREG(etat.st_mode)) {
        erreur = PasUneListe::autre;
    }
    if (erreur) {
        ::close(fd);
        return nullptr;
    }
    return sourceDuDescripteur(fd, static_cast<std::uintmax_t>(etat.st_size));
}

namespace {

class OuvreurSysteme : public Ouvreur {
public:
    std::unique_ptr<SourceOctets> ouvrir(const std::filesystem::path& chemin,
                                         std::error_code& erreur) override {
        return ouvrirFichier(chemin, erreur);
    }
};

OuvreurSysteme systeme;
Ouvreur* ouvreurCourant = &systeme;

} // namespace

Ouvreur& ouvreur() {
    return *ouvreurCourant;
}

OuvreurInstalle::OuvreurInstalle(Ouvreur& remplacant) : Remplacement(ouvreurCourant, remplacant) {}

namespace {

// The list at chemin, or null with the reason in echec: no file there, or anything else.
std::unique_ptr<SourceOctets> ouvrirListe(const std::filesystem::path& chemin,
                                          ResultatLecture& echec) {
    std::error_code erreur;
    std::unique_ptr<SourceOctets> source = ouvreur().ouvrir(chemin, erreur);
    if (source == nullptr) {
        const bool absent =
            erreur == std::errc::no_such_file_or_directory || erreur == std::errc::not_a_directory;
        echec = {0, absent ? Echec::absent : Echec::ouverture, erreur};
    }
    return source;
}

} // namespace

ResultatLecture decouperFichier(const std::filesystem::path& chemin,
                                const std::function<void(std::string&)>& surMot) {
    ResultatLecture echec;
    const std::unique_ptr<SourceOctets> source = ouvrirListe(chemin, echec);
    return source == nullptr ? echec : decouperMots(*source, surMot);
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
        table.prevoirCles(std::min(source->tailleAnnoncee(), std::uintmax_t{budget} / 5) /
                          octetsParMot);
    } catch (const std::bad_alloc&) {
        return {0, Echec::tropGrand, {}};
    }
    return chargerMots(*source, table, apresMot, budget);
}
