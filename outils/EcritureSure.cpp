// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EcritureSure.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Writes go out in blocks of this size: few calls for a dictionary, and each checked.
constexpr std::size_t tailleDuBloc = 1 << 16;

} // namespace

std::optional<fs::path> fichierAEcrire(const fs::path& chemin, std::string& erreur) {
    fs::path fichier = chemin;
    std::error_code e;
    // As many links as the system itself follows before it gives up.
    for (int liens = 0; fs::is_symlink(fs::symlink_status(fichier, e)); ++liens) {
        if (liens == 40) {
            erreur = "trop de liens symboliques";
            return std::nullopt;
        }
        const fs::path cible = fs::read_symlink(fichier, e);
        if (e) {
            erreur = "lien illisible";
            return std::nullopt;
        }
        fichier = cible.is_absolute() ? cible : fichier.parent_path() / cible;
    }
    const fs::file_status etat = fs::status(fichier, e);
    if (fs::is_directory(etat)) {
        erreur = "c'est un dossier";
        return std::nullopt;
    }
    if (fs::exists(etat) && !fs::is_regular_file(etat)) {
        erreur = "ce n'est pas un fichier ordinaire";
        return std::nullopt;
    }
    return fichier;
}

ListeNeuve::~ListeNeuve() {
    if (fd >= 0) {
        ::close(fd);
        ::unlink(temporaire.c_str());
    }
}

bool ListeNeuve::echouer(int e) {
    if (derniereErreur == 0) {
        derniereErreur = e;
    }
    return false;
}

bool ListeNeuve::ouvrir(const fs::path& fichier) {
    cible = fichier;
    struct stat ancien {};
    const bool existe = ::stat(fichier.c_str(), &ancien) == 0;
    // A list its owner made read-only is not to be replaced behind their back.
    if (existe && ::access(fichier.c_str(), W_OK) != 0) {
        etapeEnEchec = Etape::fichier;
        return echouer(errno);
    }
    const fs::path dossier = fichier.has_parent_path() ? fichier.parent_path() : ".";
    std::string modele = (dossier / ("." + fichier.filename().string() + ".XXXXXX")).string();
    std::vector<char> nom(modele.begin(), modele.end());
    nom.push_back('\0');
    fd = ::mkostemp(nom.data(), O_CLOEXEC);
    if (fd < 0) {
        etapeEnEchec = Etape::dossier;
        return echouer(errno);
    }
    temporaire = nom.data();
    if (existe) {
        // The owner can only be kept by root; the permissions always are.
        [[maybe_unused]] const int proprietaire = ::fchown(fd, ancien.st_uid, ancien.st_gid);
        if (::fchmod(fd, ancien.st_mode & 07777) != 0) {
            return echouer(errno);
        }
    } else {
        const mode_t masque = ::umask(0);
        ::umask(masque);
        if (::fchmod(fd, 0666 & ~masque) != 0) {
            return echouer(errno);
        }
    }
    tampon.reserve(tailleDuBloc);
    return true;
}

bool ListeNeuve::ecrire(std::string_view octets) {
    if (fd < 0 || derniereErreur != 0) {
        return false;
    }
    tampon.append(octets);
    return tampon.size() < tailleDuBloc || vider();
}

bool ListeNeuve::vider() {
    std::size_t fait = 0;
    while (fait < tampon.size()) {
        const ssize_t n = ::write(fd, tampon.data() + fait, tampon.size() - fait);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return echouer(n < 0 ? errno : EIO);
        }
        fait += static_cast<std::size_t>(n); // a short write is followed by the one that fails
    }
    tampon.clear();
    return true;
}

bool ListeNeuve::valider() {
    if (fd < 0 || derniereErreur != 0 || !vider()) {
        return false;
    }
    if (::fsync(fd) != 0) {
        return echouer(errno);
    }
    const int ferme = ::close(fd);
    fd = -1;
    if (ferme != 0 || ::rename(temporaire.c_str(), cible.c_str()) != 0) {
        const int e = errno;
        ::unlink(temporaire.c_str());
        return echouer(e);
    }
    // The new name on the disk too; the list is whole whatever this says.
    const fs::path dossier = cible.has_parent_path() ? cible.parent_path() : ".";
    if (const int d = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return true;
}
