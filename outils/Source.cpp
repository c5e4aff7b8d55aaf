// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Source.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool Source::ouvrir(const std::filesystem::path& chemin) {
    // Blocking, unlike the game's: a pipe or a terminal is a source like any other here,
    // though not one to take for the controlling terminal.
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        derniereErreur = errno;
        return false;
    }
    struct stat etat {};
    if (::fstat(fd, &etat) != 0 || S_ISDIR(etat.st_mode)) {
        derniereErreur = S_ISDIR(etat.st_mode) ? EISDIR : errno;
        ::close(fd);
        return false;
    }
    // Read as the game reads its lists, through the word store's checked reads.
    lecteur = sourceDuDescripteur(fd);
    return true;
}

Source::int_type Source::underflow() {
    if (lecteur == nullptr || derniereErreur != 0) {
        return traits_type::eof();
    }
    std::error_code erreur;
    const std::size_t n = lecteur->lire(bloc.data(), bloc.size(), erreur);
    if (n == 0) {
        derniereErreur = erreur.value();
        return traits_type::eof();
    }
    setg(bloc.data(), bloc.data(), bloc.data() + n);
    return traits_type::to_int_type(bloc[0]);
}
