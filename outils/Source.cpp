// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Source.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Source::~Source() {
    if (fd >= 0) {
        ::close(fd);
    }
}

bool Source::ouvrir(const std::filesystem::path& chemin) {
    fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        derniereErreur = errno;
        return false;
    }
    struct stat etat {};
    if (::fstat(fd, &etat) != 0) {
        derniereErreur = errno;
        return false;
    }
    if (S_ISDIR(etat.st_mode)) {
        derniereErreur = EISDIR;
        return false;
    }
    return true;
}

Source::int_type Source::underflow() {
    if (fd < 0 || derniereErreur != 0) {
        return traits_type::eof();
    }
    ssize_t n = 0;
    do {
        n = ::read(fd, bloc.data(), bloc.size());
    } while (n < 0 && errno == EINTR);
    if (n <= 0) {
        derniereErreur = n < 0 ? errno : 0;
        return traits_type::eof();
    }
    setg(bloc.data(), bloc.data(), bloc.data() + n);
    return traits_type::to_int_type(bloc[0]);
}
