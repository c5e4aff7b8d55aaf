// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Lecteur.h"

#include "Decoupe.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Owns the descriptor from construction and closes it on destruction. Copying is deleted because
// two copies would close the same number twice, and the second close could hit a descriptor opened
// in between.
class SourceFichier : public SourceOctets {
public:
    SourceFichier(int descripteur, std::uintmax_t taille) : fd(descripteur), taille(taille) {}
    ~SourceFichier() override { ::close(fd); }
    SourceFichier(const SourceFichier&) = delete;
    SourceFichier& operator=(const SourceFichier&) = delete;

    // A signal that interrupts the read before any byte arrives gives EINTR, and the read is tried
    // again rather than ending the list as failed. A short count is normal; 0 with erreur
    // untouched is the end.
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

// Without O_NONBLOCK, opening a named pipe that has no writer would wait for one, and
// ouvrirFichier would never reach the fstat that refuses it. O_NOCTTY keeps a terminal from
// becoming the process's controlling one.
constexpr int modeOuverture = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// Opens a path longer than the system takes whole, one folder at a time.
int ouvrirParEtapes(const std::filesystem::path& chemin) {
    // O_PATH asks for no read permission on the folders passed through, as opening the whole path
    // would not either.
    int dossier = ::open(chemin.is_absolute() ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::filesystem::path reste = chemin.relative_path();
    for (auto partie = reste.begin(); dossier >= 0 && partie != reste.end(); ++partie) {
        // With "a/b/" the last part is empty, so b is opened as a folder: a regular file b fails
        // with ENOTDIR, and a folder b is refused later by its type.
        const bool derniere = std::next(partie) == reste.end();
        if (partie->empty()) {
            continue; // a trailing separator
        }
        const int suivant = ::openat(dossier, partie->c_str(),
                                     derniere ? modeOuverture : O_PATH | O_DIRECTORY | O_CLOEXEC);
        const int erreur = errno;
        ::close(dossier);
        // close may change errno, which ouvrirFichier reads when openat has failed; a negative
        // suivant then ends the loop.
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
    // Error categories compare by address, so every code must refer to this one instance.
    static const CategoriePasUneListe categorie;
    return categorie;
}

std::error_code make_error_code(PasUneListe quoi) {
    return {static_cast<int>(quoi), categoriePasUneListe()};
}

std::unique_ptr<SourceOctets> sourceDuDescripteur(int descripteur, std::uintmax_t taille) {
    return std::make_unique<SourceFichier>(descripteur, taille);
}

// An empty continuer counts as yes, since calling an empty std::function would throw.
ResultatLecture decouperMots(SourceOctets& source, const std::function<void(std::string&)>& surMot,
                             const std::function<bool()>& continuer, std::size_t motMax) {
    // Kept across words so that its storage is reused unless surMot moves it away.
    std::string mot;
    return decouperEnMots(
        source,
        [&](MotAvecMarge lu) {
            mot.assign(lu.vue()); // surMot may have taken the last one over
            surMot(mot);
        },
        [&] { return !continuer || continuer(); }, motMax);
}

// ENXIO is what opening a socket gives, but a device with nothing behind it gives it too, so the
// type is looked up. If stat fails, the original error stands.
bool estUnePrise(const std::filesystem::path& chemin, int erreur) {
    struct stat vu {};
    return erreur == ENXIO && ::stat(chemin.c_str(), &vu) == 0 && S_ISSOCK(vu.st_mode);
}

std::error_code erreurDOuverture(const std::filesystem::path& chemin, int erreur) {
    return estUnePrise(chemin, erreur) ? make_error_code(PasUneListe::prise)
                                       : std::error_code(erreur, std::generic_category());
}

std::unique_ptr<SourceOctets> ouvrirFichier(const std::filesystem::path& chemin,
                                            std::error_code& erreur) {
    int fd = ::open(chemin.c_str(), modeOuverture);
    if (fd < 0 && errno == ENAMETOOLONG) {
        fd = ouvrirParEtapes(chemin);
    }
    if (fd < 0) {
        const int e = errno;
        erreur = erreurDOuverture(chemin, e);
        return nullptr;
    }
    // Asking the descriptor rather than the path judges the very file that will be read, even if
    // the path is replaced meanwhile.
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
    // The checks above only ever set erreur, so it must come in clear. No SourceFichier owns fd
    // yet, hence the close by hand.
    if (erreur) {
        ::close(fd);
        return nullptr;
    }
    // The size only chooses the block: 10000 gives one of 10001 bytes, 100 one of 4096, and 0 the
    // full 256 KiB.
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
// Not owned: whatever it points to must outlive its use through ouvreur().
Ouvreur* ouvreurCourant = &systeme;

} // namespace

Ouvreur& ouvreur() {
    return *ouvreurCourant;
}

OuvreurInstalle::OuvreurInstalle(Ouvreur& remplacant) : Remplacement(ouvreurCourant, remplacant) {}

std::unique_ptr<SourceOctets> ouvrirListe(const std::filesystem::path& chemin,
                                          ResultatLecture& echec) {
    std::error_code erreur;
    std::unique_ptr<SourceOctets> source = ouvreur().ouvrir(chemin, erreur);
    if (source == nullptr) {
        // ENOTDIR counts as absent too: a path that goes through a regular file names nothing.
        // PasUneListe codes belong to another category and match neither, so a pipe gives
        // ouverture.
        const bool absent =
            erreur == std::errc::no_such_file_or_directory || erreur == std::errc::not_a_directory;
        // Written only on failure; on success the caller's echec stays as it was.
        echec = {0, absent ? Echec::absent : Echec::ouverture, erreur};
    }
    return source;
}

ResultatLecture decouperFichier(const std::filesystem::path& chemin,
                                const std::function<void(std::string&)>& surMot) {
    ResultatLecture echec;
    const std::unique_ptr<SourceOctets> source = ouvrirListe(chemin, echec);
    return source == nullptr ? echec : decouperMots(*source, surMot);
}
