// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Memoire.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

std::size_t memoireDuSysteme() {
    std::ifstream infos("/proc/meminfo");
    std::string nom;
    std::size_t kio = 0;
    std::string unite;
    // Reads name, number and unit by turns; when a read fails before MemAvailable turns up, the
    // loop ends and the free pages are counted instead.
    while (infos >> nom >> kio >> unite) {
        if (nom == "MemAvailable:") {
            return kio * 1024;
        }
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
    // The first field is the whole address space in pages, which is what RLIMIT_AS bounds; if
    // unreadable, pages is 0 and the full limit counts as left.
    statm >> pages;
    const std::size_t enUsage = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return limite.rlim_cur > enUsage ? static_cast<std::size_t>(limite.rlim_cur) - enUsage : 0;
}

} // namespace

std::size_t budgetDeChargement() {
    const std::size_t plusPetit = std::min(memoireDuSysteme(), resteSousLaLimite());
    // SIZE_MAX means no bound was found; it goes out whole because the load's Garde reads that
    // value as no limit.
    if (plusPetit == SIZE_MAX) {
        return SIZE_MAX;
    }
    // The test keeps the unsigned subtraction from wrapping: 100 MiB above the reserve gives 50
    // MiB, at or below it 0.
    return plusPetit > reserveDeLaFenetre ? (plusPetit - reserveDeLaFenetre) / 2 : 0;
}
