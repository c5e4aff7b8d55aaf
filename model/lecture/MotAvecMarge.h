// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A word read from a list, with bytes past it that may be read: the load's sort reads a
// word of 16 bytes or fewer in one load of 16 from its start. Only the buffers a list is
// read into make one, and they always keep that margin past what they hold, so no
// caller can hand the load a word without it.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class TamponDeLecture;

class MotAvecMarge {
public:
    // The bytes past a word that can be read, and that nothing uses.
    static constexpr std::size_t marge = 15;

    std::string_view vue() const { return {debut, longueur}; }
    std::size_t size() const { return longueur; }
    bool empty() const { return longueur == 0; }

private:
    friend class TamponDeLecture;
    MotAvecMarge(const char* debut, std::size_t longueur) : debut(debut), longueur(longueur) {}

    const char* debut;
    std::size_t longueur;
};

// Bytes with MotAvecMarge::marge zeros past them: a block a file is read into, or the
// pieces of a word that blocks cut, joined, which zeros follow too.
class TamponDeLecture {
public:
    explicit TamponDeLecture(std::size_t capacite = 0) { reallouer(capacite); }

    // For a read to fill: capacite() bytes. Left uninitialised, as each read fills what
    // it returns.
    char* donnees() { return memoire.get(); }
    std::size_t capacite() const { return place; }

    // The n bytes at debut, which lie within the buffer.
    MotAvecMarge mot(const char* debut, std::size_t n) const {
        assert(debut >= memoire.get() && debut + n <= memoire.get() + place);
        return {debut, n};
    }

    // The buffer as a growing text, from its start.
    void ajouter(const char* octets, std::size_t n) {
        if (n > place - taille) {
            agrandir(n);
        }
        std::memcpy(memoire.get() + taille, octets, n);
        taille += n;
        // Zeros after the text, as past the capacity: nothing stale follows it.
        std::memset(memoire.get() + taille, 0, std::min(MotAvecMarge::marge, place - taille));
    }
    std::size_t size() const { return taille; }
    bool empty() const { return taille == 0; }
    void vider() { taille = 0; }

    // The first byte c at p or after it and before fin, or fin, where p and fin lie
    // within the buffer's capacity. The 16 bytes from p are compared at once, which the
    // margin allows: nearly every word of a list is shorter, and memchr, called for each
    // of them, took three times the instructions.
    const char* chercher(const char* p, const char* fin, char c) const {
        assert(p >= memoire.get() && p <= fin && fin <= memoire.get() + place);
        auto reste = static_cast<std::size_t>(fin - p);
#if defined(__SSE2__)
        if (reste == 0) {
            return fin;
        }
        static_assert(MotAvecMarge::marge + 1 >= 16);
        const __m128i octets = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        auto trouves =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(octets, _mm_set1_epi8(c))));
        // Past fin lie the next bytes of the block, or the margin.
        trouves &= reste >= 16 ? 0xFFFFu : (1u << reste) - 1;
        if (trouves != 0) {
            return p + __builtin_ctz(trouves);
        }
        if (reste <= 16) {
            return fin;
        }
        p += 16;
        reste -= 16;
#endif
        const void* trouve = std::memchr(p, c, reste);
        return trouve != nullptr ? static_cast<const char*>(trouve) : fin;
    }
    MotAvecMarge texte() const {
        return {memoire.get(), taille};
    }

private:
    // Apart, so that the reader's loop, which joins a word at every block's end, stays
    // small enough for the compiler to inline what it hands each word to.
    [[gnu::noinline]] void agrandir(std::size_t n) {
        std::unique_ptr<char[]> ancienne = std::move(memoire);
        const std::size_t gardes = taille;
        reallouer(std::max(2 * place, gardes + n));
        std::memcpy(memoire.get(), ancienne.get(), gardes);
        taille = gardes;
    }
    void reallouer(std::size_t capacite) {
        memoire = std::make_unique_for_overwrite<char[]>(capacite + MotAvecMarge::marge);
        std::memset(memoire.get() + capacite, 0, MotAvecMarge::marge);
        place = capacite;
        taille = 0;
    }

    std::unique_ptr<char[]> memoire;
    std::size_t place = 0;
    std::size_t taille = 0;
};
