// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Memoire.h"

#include <algorithm>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Read in one go into a buffer on the stack: the file is a page at most, every load
// asks for it, and a stream would allocate and copy.
std::size_t memoireDuSysteme() {
    char texte[4096];
    std::size_t lus = 0;
    if (const int fd = ::open("/proc/meminfo", O_RDONLY | O_CLOEXEC); fd >= 0) {
        ssize_t n = 0;
        while (lus < sizeof texte && (n = ::read(fd, texte + lus, sizeof texte - lus)) > 0) {
            lus += static_cast<std::size_t>(n);
        }
        ::close(fd);
    }
    if (const std::optional<std::size_t> disponible = memoireDisponible({texte, lus})) {
        return *disponible;
    }
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long page = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && page > 0 ? static_cast<std::size_t>(pages) * static_cast<std::size_t>(page)
                                 : SIZE_MAX;
}

// What is left under the address-space limit, if there is one.
std::size_t resteSousLaLimite() {
    struct rlimit limite {};
    if (::getrlimit(RLIMIT_AS, &limite) != 0 || limite.rlim_cur == RLIM_INFINITY) {
        return SIZE_MAX;
    }
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    const std::size_t enUsage = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return limite.rlim_cur > enUsage ? static_cast<std::size_t>(limite.rlim_cur) - enUsage : 0;
}

} // namespace

std::optional<std::size_t> memoireDisponible(std::string_view meminfo) {
    constexpr std::string_view nom = "\nMemAvailable:"; // never the first line
    const std::size_t ligne = meminfo.find(nom);
    if (ligne == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t i = ligne + nom.size();
    while (i < meminfo.size() && meminfo[i] == ' ') {
        ++i;
    }
    const std::size_t debut = i;
    std::size_t kio = 0;
    bool deborde = false;
    for (; i < meminfo.size() && meminfo[i] >= '0' && meminfo[i] <= '9'; ++i) {
        const auto chiffre = static_cast<std::size_t>(meminfo[i] - '0');
        deborde = deborde || kio > (SIZE_MAX - chiffre) / 10;
        kio = kio * 10 + chiffre;
    }
    if (i == debut) {
        return std::nullopt;
    }
    // More than a size_t counts, as 32-bit systems with more than 4 GiB free have.
    return deborde || kio > SIZE_MAX / 1024 ? SIZE_MAX : kio * 1024;
}

std::size_t memoireUtilisable() {
    return std::min(memoireDuSysteme(), resteSousLaLimite());
}

std::size_t budgetDeChargement() {
    const std::size_t plusPetit = memoireUtilisable();
    if (plusPetit == SIZE_MAX) {
        return SIZE_MAX;
    }
    return plusPetit > reserveDeLaFenetre ? (plusPetit - reserveDeLaFenetre) / 2 : 0;
}
