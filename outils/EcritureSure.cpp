// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EcritureSure.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Writes go out in blocks of this size: few calls for a dictionary, and each checked.
constexpr std::size_t tailleDuBloc = 1 << 16;

// The names of the new files that have one, "<prefixe><pid>-<n>": short whatever the
// list's name (which may take all of the 255 bytes a name has), and telling which run
// made them, so that a later one knows what a killed run left.
constexpr std::string_view prefixe = ".tarvello-liste-";

// The access control list of a file, as its extended attribute.
constexpr const char* acl = "system.posix_acl_access";

// The name to remove if a signal ends the run, in the folder opened as dossierASignal:
// a handler may use nothing but these.
int dossierASignal = -1;
std::array<char, 64> nomASignal{};
constexpr std::array signaux{SIGINT, SIGTERM, SIGHUP, SIGPIPE};

extern "C" void effacerPuisFinir(int signal) {
    if (nomASignal[0] != '\0') {
        ::unlinkat(dossierASignal, nomASignal.data(), 0);
    }
    // The handler was reset by the delivery: the signal ends the run as it would have.
    ::raise(signal);
}

void surveiller(int dossier, const std::string& nom) {
    dossierASignal = dossier;
    nom.copy(nomASignal.data(), nomASignal.size() - 1);
    nomASignal[std::min(nom.size(), nomASignal.size() - 1)] = '\0';
    struct sigaction action {};
    action.sa_handler = effacerPuisFinir;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (const int s : signaux) {
        struct sigaction avant {};
        // A signal the caller ignores (nohup) stays ignored.
        if (::sigaction(s, nullptr, &avant) == 0 && avant.sa_handler != SIG_IGN) {
            ::sigaction(s, &action, nullptr);
        }
    }
}

void neRienSurveiller() {
    nomASignal[0] = '\0';
}

// Removes the named new files that runs killed before they ended left in the folder: of
// a process that is no more, and the caller's (root's runs give them the list's owner).
void effacerLesRestes(int dossier) {
    const int copie = ::openat(dossier, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (copie < 0) {
        return;
    }
    DIR* entrees = ::fdopendir(copie);
    if (entrees == nullptr) {
        ::close(copie);
        return;
    }
    while (const dirent* entree = ::readdir(entrees)) {
        const std::string_view nom = entree->d_name;
        if (!nom.starts_with(prefixe)) {
            continue;
        }
        const std::string_view reste = nom.substr(prefixe.size());
        pid_t pid = 0;
        const auto [fin, e] = std::from_chars(reste.data(), reste.data() + reste.size(), pid);
        struct stat etat {};
        if (e != std::errc() || fin == reste.data() + reste.size() || *fin != '-' || pid <= 0 ||
            ::fstatat(dossier, entree->d_name, &etat, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(etat.st_mode) || (etat.st_uid != ::geteuid() && ::geteuid() != 0)) {
            continue;
        }
        if (::kill(pid, 0) != 0 && errno == ESRCH) {
            ::unlinkat(dossier, entree->d_name, 0);
        }
    }
    ::closedir(entrees);
}

// The value of an extended attribute; nothing when it cannot be read.
std::optional<std::vector<char>> valeur(const auto& lire) {
    for (int essais = 0; essais < 4; ++essais) {
        const ssize_t taille = lire(nullptr, 0);
        if (taille < 0) {
            return std::nullopt;
        }
        std::vector<char> octets(static_cast<std::size_t>(taille));
        const ssize_t lus = lire(octets.data(), octets.size());
        if (lus >= 0) {
            octets.resize(static_cast<std::size_t>(lus));
            return octets;
        }
        if (errno != ERANGE) {
            return std::nullopt; // else it grew in between
        }
    }
    return std::nullopt;
}

// Whether the folder holding the named file is the kernel's (/proc, /sys), and if so,
// the number of one of this program's open files it names (/proc/self/fd/N), else -1.
bool chezLeNoyau(const fs::path& fichier, int& descripteur) {
    descripteur = -1;
    const fs::path dossier = fichier.has_parent_path() ? fichier.parent_path() : ".";
    struct statfs systeme {};
    if (::statfs(dossier.c_str(), &systeme) != 0 ||
        (systeme.f_type != PROC_SUPER_MAGIC && systeme.f_type != SYSFS_MAGIC)) {
        return false;
    }
    std::error_code e;
    const fs::path vrai = fs::canonical(dossier, e);
    const std::string pid = std::to_string(::getpid());
    const std::string nom = fichier.filename().string();
    if (!e && (vrai == "/proc/" + pid + "/fd" ||
               vrai == "/proc/" + pid + "/task/" + std::to_string(::gettid()) + "/fd")) {
        int n = -1;
        const auto [fin, erreur] = std::from_chars(nom.data(), nom.data() + nom.size(), n);
        if (erreur == std::errc() && fin == nom.data() + nom.size() && n >= 0) {
            descripteur = n;
        }
    }
    return true;
}

} // namespace

std::optional<Destination> destinationAEcrire(const fs::path& chemin, std::string& erreur) {
    fs::path fichier = chemin;
    std::error_code e;
    int descripteur = -1;
    // As many links as the system itself follows before it gives up; a link of the
    // kernel's (/proc/self/fd/1) stands for an open file and is not followed.
    for (int liens = 0;
         !chezLeNoyau(fichier, descripteur) && fs::is_symlink(fs::symlink_status(fichier, e));
         ++liens) {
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
    if (chezLeNoyau(fichier, descripteur)) {
        if (descripteur < 0) {
            const fs::path dossier = fichier.has_parent_path() ? fichier.parent_path() : ".";
            erreur = "le dossier " + dossier.string() +
                     " est au noyau, qui n'y garde que ses propres fichiers : aucune liste ne "
                     "peut s'y écrire";
            return std::nullopt;
        }
        const int mode = ::fcntl(descripteur, F_GETFL);
        if (mode < 0) {
            erreur = "aucun fichier n'est ouvert sous le numéro " + std::to_string(descripteur);
            return std::nullopt;
        }
        if ((mode & O_ACCMODE) == O_RDONLY) {
            erreur = "le fichier ouvert sous le numéro " + std::to_string(descripteur) +
                     " ne l'est qu'en lecture";
            return std::nullopt;
        }
        return Destination{fichier, descripteur};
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
    return Destination{fichier, -1};
}

ListeNeuve::~ListeNeuve() {
    if (fd >= 0) {
        ::close(fd);
    }
    if (!temporaire.empty()) {
        ::unlinkat(dossier, temporaire.c_str(), 0);
        neRienSurveiller();
    }
    if (dossier >= 0) {
        ::close(dossier);
    }
    if (sortie >= 0) {
        ::close(sortie);
    }
}

bool ListeNeuve::echouer(int e, Etape etape) {
    if (derniereErreur == 0) {
        derniereErreur = e;
        etapeEnEchec = etape;
    }
    return false;
}

bool ListeNeuve::ouvrir(const Destination& destination) {
    tampon.reserve(tailleDuBloc);
    if (destination.descripteur >= 0) {
        // The list waits in memory, unnamed, until it is whole: a read that fails writes
        // nothing into what the caller opened.
        sortie = ::fcntl(destination.descripteur, F_DUPFD_CLOEXEC, 0);
        fd = ::memfd_create("tarvello-liste", MFD_CLOEXEC);
        return sortie >= 0 && fd >= 0 ? true : echouer(errno, Etape::dossier);
    }
    cible = destination.fichier;
    struct stat ancien {};
    existait = ::stat(cible.c_str(), &ancien) == 0;
    // A list its owner made read-only is not to be replaced behind their back, not even
    // by root, whom access() lets through.
    if (existait && ((ancien.st_mode & S_IWUSR) == 0 || ::access(cible.c_str(), W_OK) != 0)) {
        return echouer((ancien.st_mode & S_IWUSR) == 0 ? EACCES : errno, Etape::fichier);
    }
    const fs::path chemin = cible.has_parent_path() ? cible.parent_path() : ".";
    dossier = ::open(chemin.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dossier < 0) {
        return echouer(errno, Etape::dossier);
    }
    effacerLesRestes(dossier);
    // 0666 as any new file, which the umask or the folder's default access control
    // list then narrows.
    fd = ::openat(dossier, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        sansNom = false;
        if (!nommer()) {
            return false;
        }
    } else if (fd < 0) {
        return echouer(errno, Etape::dossier);
    }
    if (!existait) {
        return true;
    }
    struct stat neuf {};
    if (::fstat(fd, &neuf) != 0) {
        return echouer(errno);
    }
    // Only root gives a file away; anyone may give it one of their own groups.
    if ((neuf.st_uid != ancien.st_uid || neuf.st_gid != ancien.st_gid) &&
        ::fchown(fd, ancien.st_uid, ancien.st_gid) != 0) {
        return echouer(errno, neuf.st_uid != ancien.st_uid ? Etape::proprietaire : Etape::groupe);
    }
    modeAncien = ancien.st_mode & 07777;
    if (::fchmod(fd, modeAncien) != 0) {
        return echouer(errno);
    }
    return garderLesAttributs();
}

// Every extended attribute of the old list the caller may see, its access control list
// among them, on the new one; and no access control list the folder gave the new file
// where the old one had none.
bool ListeNeuve::garderLesAttributs() {
    const std::optional<std::vector<char>> noms = valeur([&](char* tampon, std::size_t taille) {
        return ::listxattr(cible.c_str(), tampon, taille);
    });
    if (!noms) {
        // A file system without extended attributes has none to keep.
        return errno == ENOTSUP ? true : echouer(errno);
    }
    bool aUneAcl = false;
    for (std::size_t i = 0; i < noms->size(); i += std::strlen(noms->data() + i) + 1) {
        const char* nom = noms->data() + i;
        aUneAcl = aUneAcl || std::strcmp(nom, acl) == 0;
        const std::optional<std::vector<char>> ancienne =
            valeur([&](char* tampon, std::size_t taille) {
                return ::getxattr(cible.c_str(), nom, tampon, taille);
            });
        if (!ancienne) {
            if (errno == ENODATA) {
                continue; // removed in between
            }
            attributEnEchec = nom;
            return echouer(errno, Etape::attribut);
        }
        // One the new file has already (a security label) need not be set.
        const std::optional<std::vector<char>> deja = valeur(
            [&](char* tampon, std::size_t taille) { return ::fgetxattr(fd, nom, tampon, taille); });
        if (deja == ancienne) {
            continue;
        }
        if (::fsetxattr(fd, nom, ancienne->data(), ancienne->size(), 0) != 0) {
            attributEnEchec = nom;
            return echouer(errno, Etape::attribut);
        }
    }
    if (!aUneAcl && ::fremovexattr(fd, acl) != 0 && errno != ENODATA && errno != ENOTSUP) {
        attributEnEchec = acl;
        return echouer(errno, Etape::attribut);
    }
    // Setting or removing the list gave its mask to the group's bits.
    return ::fchmod(fd, modeAncien) == 0 ? true : echouer(errno);
}

// Gives the new file a short name of its own: made with it where the file system has no
// unnamed files, linked to it at the end otherwise.
bool ListeNeuve::nommer() {
    const std::string debut = std::string(prefixe) + std::to_string(::getpid()) + "-";
    for (int n = 0; n < 100; ++n) {
        const std::string nom = debut + std::to_string(n);
        // Watched before it exists, so that no moment has it unwatched.
        surveiller(dossier, nom);
        int fait = -1;
        if (fd < 0) {
            fd = ::openat(dossier, nom.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
            fait = fd >= 0 ? 0 : -1;
        } else {
            const std::string lien = "/proc/self/fd/" + std::to_string(fd);
            fait = ::linkat(AT_FDCWD, lien.c_str(), dossier, nom.c_str(), AT_SYMLINK_FOLLOW);
            if (fait != 0 && errno == ENOENT) { // no /proc: it takes a capability
                fait = ::linkat(fd, "", dossier, nom.c_str(), AT_EMPTY_PATH);
            }
        }
        if (fait == 0) {
            temporaire = nom;
            return true;
        }
        neRienSurveiller();
        if (errno != EEXIST) {
            return echouer(errno, sansNom ? Etape::remplacement : Etape::dossier);
        }
    }
    return echouer(EEXIST, Etape::dossier);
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

// The whole list into the open file, from where it stands.
bool ListeNeuve::copierDansLaSortie() {
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        return echouer(errno);
    }
    tampon.resize(tailleDuBloc);
    for (;;) {
        const ssize_t lus = ::read(fd, tampon.data(), tampon.size());
        if (lus < 0 && errno == EINTR) {
            continue;
        }
        if (lus < 0) {
            return echouer(errno);
        }
        if (lus == 0) {
            break;
        }
        for (ssize_t fait = 0; fait < lus;) {
            const ssize_t n =
                ::write(sortie, tampon.data() + fait, static_cast<std::size_t>(lus - fait));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return echouer(n < 0 ? errno : EIO);
            }
            fait += n;
        }
    }
    tampon.clear();
    struct stat etat {};
    // A file on a disk is synced; a pipe or a terminal has nothing to sync.
    if (::fstat(sortie, &etat) == 0 && S_ISREG(etat.st_mode) && ::fsync(sortie) != 0) {
        return echouer(errno);
    }
    return true;
}

bool ListeNeuve::valider() {
    if (fd < 0 || derniereErreur != 0 || !vider()) {
        return false;
    }
    if (sortie >= 0) {
        return copierDansLaSortie();
    }
    // A write by another than root took any set-user-ID bit away.
    if (existait && ::fchmod(fd, modeAncien) != 0) {
        return echouer(errno);
    }
    if (::fsync(fd) != 0) {
        return echouer(errno);
    }
    if (sansNom && !nommer()) {
        return false;
    }
    const int ferme = ::close(fd);
    fd = -1;
    if (ferme != 0) {
        return echouer(errno);
    }
    if (::renameat(dossier, temporaire.c_str(), dossier, cible.filename().c_str()) != 0) {
        return echouer(errno, Etape::remplacement);
    }
    temporaire.clear();
    neRienSurveiller();
    // The new name on the disk too; the list is whole whatever this says.
    const fs::path chemin = cible.has_parent_path() ? cible.parent_path() : ".";
    if (const int d = ::open(chemin.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return true;
}
