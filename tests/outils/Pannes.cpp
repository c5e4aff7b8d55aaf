// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into tarvello-liste by its tests, to give it two answers of the system that
// no file system at hand gives on demand, exactly as the system gives them:
//   TARVELLO_PANNE_LECTURE=CHEMIN:OCTETS  a read of the file CHEMIN from byte OCTETS on
//                                         fails with EIO, as a bad sector does;
//   TARVELLO_PANNE_SANS_NOM=1             a file system without unnamed files: an open
//                                         with O_TMPFILE fails with EOPNOTSUPP.
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

template <typename F> F suivante(const char* nom) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, nom));
}

bool enPanne(int fd) {
    const char* panne = std::getenv("TARVELLO_PANNE_LECTURE");
    const char* separateur = panne != nullptr ? std::strrchr(panne, ':') : nullptr;
    if (separateur == nullptr) {
        return false;
    }
    const std::string chemin(panne, separateur);
    char lien[4096];
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(proc.c_str(), lien, sizeof lien);
    return n == static_cast<ssize_t>(chemin.size()) &&
           chemin.compare(0, chemin.size(), lien, n) == 0 &&
           ::lseek(fd, 0, SEEK_CUR) >= std::atoll(separateur + 1);
}

} // namespace

extern "C" ssize_t read(int fd, void* tampon, size_t taille) {
    static const auto vraie = suivante<ssize_t (*)(int, void*, size_t)>("read");
    if (enPanne(fd)) {
        errno = EIO;
        return -1;
    }
    return vraie(fd, tampon, taille);
}

extern "C" ssize_t __read_chk(int fd, void* tampon, size_t taille, size_t /*place*/) {
    return read(fd, tampon, taille);
}

// Declared under the name the program calls, openat64 where files are large.
extern "C" int openat(int dossier, const char* chemin, int drapeaux, ...) {
    static const auto vraie = suivante<int (*)(int, const char*, int, ...)>("openat");
    mode_t mode = 0;
    if ((drapeaux & O_CREAT) != 0 || (drapeaux & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, drapeaux);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    if ((drapeaux & O_TMPFILE) == O_TMPFILE && std::getenv("TARVELLO_PANNE_SANS_NOM") != nullptr) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return vraie(dossier, chemin, drapeaux, mode);
}
