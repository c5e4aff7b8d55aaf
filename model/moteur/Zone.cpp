// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Zone.h"

#include <atomic>
#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define TARVELLO_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define TARVELLO_LSAN 1
#endif
#endif
#if defined(TARVELLO_LSAN)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

std::size_t pageSysteme() {
    static const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return page;
}

void* prendreAuSysteme(std::size_t octets, std::size_t alignement) {
    // Mapping more than asked, then giving back what lies before the boundary and
    // after the end, leaves exactly the zone mapped.
    const std::size_t demande = octets + alignement - pageSysteme();
    void* p = ::mmap(nullptr, demande, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        return nullptr;
    }
    const auto debut = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligne = (debut + alignement - 1) & ~(alignement - 1);
    if (aligne > debut) {
        ::munmap(p, aligne - debut);
    }
    if (const std::uintptr_t fin = aligne + octets; fin < debut + demande) {
        ::munmap(reinterpret_cast<void*>(fin), debut + demande - fin);
    }
    return reinterpret_cast<void*>(aligne);
}

void rendreAuSysteme(void* debut, std::size_t octets) noexcept {
    ::munmap(debut, octets);
}

class PagesDuSysteme : public Pages {
public:
    void* prendre(std::size_t octets, std::size_t alignement) override {
        return prendreAuSysteme(octets, alignement);
    }
    void rendre(void* debut, std::size_t octets) noexcept override {
        rendreAuSysteme(debut, octets);
    }
};

PagesDuSysteme systeme;
// Null for the system's own, called without the object: tables that outlive it, as
// the game's does, still give their zones back at exit.
Pages* pagesCourantes = nullptr;
std::atomic<std::size_t> enService{0};

void* prendre(std::size_t octets, std::size_t alignement) {
    return pagesCourantes != nullptr ? pagesCourantes->prendre(octets, alignement)
                                     : prendreAuSysteme(octets, alignement);
}

void rendre(void* debut, std::size_t octets) noexcept {
    if (pagesCourantes != nullptr) {
        pagesCourantes->rendre(debut, octets);
    } else {
        rendreAuSysteme(debut, octets);
    }
}

} // namespace

Pages& pagesDuSysteme() {
    return systeme;
}

PagesInstallees::PagesInstallees(Pages& remplacantes)
    : Remplacement(pagesCourantes, remplacantes) {}

Zone::Zone(std::size_t taille) {
    const std::size_t alignement = taille >= grandePage ? grandePage : pageSysteme();
    const std::size_t arrondie = (taille + pageSysteme() - 1) / pageSysteme() * pageSysteme();
    if (arrondie < taille) {
        throw std::bad_alloc();
    }
    debut = static_cast<std::byte*>(prendre(arrondie, alignement));
    if (debut == nullptr) {
        throw std::bad_alloc();
    }
    octets = arrondie;
    enService += octets;
#if defined(MADV_HUGEPAGE)
    if (octets >= grandePage) {
        // Only advice: where large pages are off or short, the zone works the same.
        ::madvise(debut, octets - octets % grandePage, MADV_HUGEPAGE);
    }
#endif
#if defined(TARVELLO_LSAN)
    // What a zone holds is not the heap's: the leak checker must still see any pointer
    // into the heap that it keeps.
    __lsan_register_root_region(debut, octets);
#endif
}

Zone::~Zone() {
    if (debut == nullptr) {
        return;
    }
#if defined(TARVELLO_LSAN)
    __lsan_unregister_root_region(debut, octets);
#endif
    enService -= octets;
    rendre(debut, octets);
}

Zone::Zone(Zone&& autre) noexcept
    : debut(std::exchange(autre.debut, nullptr)), octets(std::exchange(autre.octets, 0)) {}

Zone& Zone::operator=(Zone&& autre) noexcept {
    if (this != &autre) {
        const Zone ancienne(std::move(*this));
        debut = std::exchange(autre.debut, nullptr);
        octets = std::exchange(autre.octets, 0);
    }
    return *this;
}

std::size_t octetsDesZones() {
    return enService;
}
