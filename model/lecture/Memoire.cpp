// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Memoire.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// A small file of /proc or /sys, read in one go into a buffer on the stack: each is a
// page at most, and every load asks for them.
struct PetitFichier {
    char texte[4096];
    std::size_t lus = 0;

    explicit PetitFichier(const char* chemin) {
        if (const int fd = ::open(chemin, O_RDONLY | O_CLOEXEC); fd >= 0) {
            ssize_t n = 0;
            while (lus < sizeof texte && (n = ::read(fd, texte + lus, sizeof texte - lus)) > 0) {
                lus += static_cast<std::size_t>(n);
            }
            ::close(fd);
        }
    }
    std::string_view vue() const { return {texte, lus}; }
};

std::size_t memoireDuSysteme() {
    const PetitFichier meminfo("/proc/meminfo");
    if (const std::optional<std::size_t> disponible = memoireDisponible(meminfo.vue())) {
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

namespace {

// The number a file of a group holds, alone on its line; none for "max" or anything
// else. Numbers past a size_t count as SIZE_MAX.
std::optional<std::uintmax_t> nombreDuFichier(const std::filesystem::path& chemin) {
    const PetitFichier fichier(chemin.c_str());
    const std::string_view t = fichier.vue();
    std::uintmax_t n = 0;
    const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (erreur == std::errc::result_out_of_range) {
        return UINTMAX_MAX;
    }
    if (erreur != std::errc() || fin == t.data()) {
        return std::nullopt;
    }
    return n;
}

// The value of the line of memory.stat that starts with nom and a space; 0 without it.
std::uintmax_t valeurDeStat(const std::filesystem::path& chemin, std::string_view nom) {
    const PetitFichier fichier(chemin.c_str());
    const std::string_view t = fichier.vue();
    for (std::size_t debut = 0; debut < t.size();) {
        const std::size_t fin = std::min(t.find('\n', debut), t.size());
        const std::string_view ligne = t.substr(debut, fin - debut);
        if (ligne.size() > nom.size() && ligne.starts_with(nom) && ligne[nom.size()] == ' ') {
            std::uintmax_t n = 0;
            std::from_chars(ligne.data() + nom.size() + 1, ligne.data() + ligne.size(), n);
            return n;
        }
        debut = fin + 1;
    }
    return 0;
}

struct Version {
    const char* dossier; // under the mount point
    const char* limite;
    const char* usage;
    const char* inactives; // in memory.stat, the group and those below it
};
constexpr Version version2 = {"", "memory.max", "memory.current", "inactive_file"};
constexpr Version version1 = {"memory", "memory.limit_in_bytes", "memory.usage_in_bytes",
                              "total_inactive_file"};

// The least left under the limits of groupe and of every group above it.
std::optional<std::uintmax_t> resteSousLesLimites(const std::filesystem::path& racine,
                                                  std::string_view groupe, const Version& v) {
    std::optional<std::uintmax_t> reste;
    std::filesystem::path dossier = racine / v.dossier;
    std::vector<std::filesystem::path> niveaux = {dossier};
    for (const auto& partie : std::filesystem::path(groupe).relative_path()) {
        if (!partie.empty()) {
            dossier /= partie;
            niveaux.push_back(dossier);
        }
    }
    for (const std::filesystem::path& niveau : niveaux) {
        const std::optional<std::uintmax_t> limite = nombreDuFichier(niveau / v.limite);
        const std::optional<std::uintmax_t> usage = nombreDuFichier(niveau / v.usage);
        if (!limite || !usage) {
            continue;
        }
        const std::uintmax_t inactives = valeurDeStat(niveau / "memory.stat", v.inactives);
        const std::uintmax_t occupe = *usage - std::min(*usage, inactives);
        const std::uintmax_t ici = *limite > occupe ? *limite - occupe : 0;
        reste = std::min(reste.value_or(UINTMAX_MAX), ici);
    }
    return reste;
}

} // namespace

std::optional<std::size_t> resteDansLeGroupe(std::string_view cgroupDuProcessus,
                                             const std::filesystem::path& racine) {
    std::optional<std::uintmax_t> reste;
    auto retenir = [&reste](std::optional<std::uintmax_t> ici) {
        if (ici) {
            reste = std::min(reste.value_or(UINTMAX_MAX), *ici);
        }
    };
    // Lines of "number:controllers:path": version 2's has no controller and number 0;
    // version 1's memory controller has a line of its own.
    for (std::size_t debut = 0; debut < cgroupDuProcessus.size();) {
        const std::size_t fin =
            std::min(cgroupDuProcessus.find('\n', debut), cgroupDuProcessus.size());
        const std::string_view ligne = cgroupDuProcessus.substr(debut, fin - debut);
        debut = fin + 1;
        const std::size_t a = ligne.find(':');
        const std::size_t b = a == std::string_view::npos ? a : ligne.find(':', a + 1);
        if (b == std::string_view::npos) {
            continue;
        }
        const std::string_view controleurs = ligne.substr(a + 1, b - a - 1);
        const std::string_view groupe = ligne.substr(b + 1);
        if (ligne.substr(0, a) == "0" && controleurs.empty()) {
            retenir(resteSousLesLimites(racine, groupe, version2));
            continue;
        }
        std::istringstream liste{std::string(controleurs)};
        for (std::string c; std::getline(liste, c, ',');) {
            if (c == "memory") {
                retenir(resteSousLesLimites(racine, groupe, version1));
            }
        }
    }
    if (!reste) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(std::min<std::uintmax_t>(*reste, SIZE_MAX));
}

std::size_t memoireUtilisable() {
    const PetitFichier cgroup("/proc/self/cgroup");
    const std::size_t dansLeGroupe =
        resteDansLeGroupe(cgroup.vue(), "/sys/fs/cgroup").value_or(SIZE_MAX);
    return std::min({memoireDuSysteme(), resteSousLaLimite(), dansLeGroupe});
}

std::size_t budgetPour(std::size_t utilisable) {
    if (utilisable == SIZE_MAX) {
        return SIZE_MAX;
    }
    if (utilisable <= reserveDeLaFenetre) {
        return 0;
    }
    // What the budget counts is the table's bytes; a load takes more for a while: the
    // index grown anew beside the old one, the room of the new keys, the allocator's
    // own. For a list of the dictionary's size that is a few MiB, which the first
    // 2 * entierJusquA bytes past the reserve leave whole; past them, half of what is
    // left is kept back for a large list's growth.
    constexpr std::size_t entierJusquA = std::size_t{16} << 20;
    const std::size_t moitie = (utilisable - reserveDeLaFenetre) / 2;
    return moitie + std::min(moitie, entierJusquA);
}

std::size_t budgetDeChargement() {
    return budgetPour(memoireUtilisable());
}
