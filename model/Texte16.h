// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The text of a record: 8-bit characters in 16 bytes. A dictionary has a record for
// every word and nearly as many for keys, and nearly all of them hold 15 bytes or
// fewer, which live in the 16 bytes themselves, where a std::string takes 32 for the
// same. A longer text lives on the heap, behind its length, or in a block of memory
// that its owner lent (a table keeps its long texts so, in memory of its own, which it
// gives back whole instead of text by text). Beside the text, the last
// byte keeps one bit for its record (whether a key is still to draw), so that a record
// is a text and two links: 32 bytes, where a bool of its own would make it 40.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class Texte16 {
public:
    // The most bytes held in place.
    static constexpr std::size_t enPlace = 15;

    Texte16() noexcept { vider(); }
    // Any text converts, as it would to a std::string.
    Texte16(std::string_view texte) {
        if (texte.size() <= enPlace) {
            vider();
            if (!texte.empty()) {
                std::memcpy(octets, texte.data(), texte.size());
            }
            octets[enPlace] = static_cast<char>(enPlace - texte.size());
        } else {
            mettreSurLeTas(texte);
        }
    }
    // A text in bloc, which its caller owns and keeps for as long as the text lives:
    // bloc holds tailleDuBloc(texte.size()) bytes or more, aligned for a std::size_t,
    // and texte is longer than enPlace.
    static Texte16 dansLeBloc(void* bloc, std::string_view texte) noexcept;
    static constexpr std::size_t tailleDuBloc(std::size_t n) noexcept {
        return sizeof(std::size_t) + n + 1;
    }

    // A copy and a move take the mark along, as they take the bytes; a copy of a text
    // in a block lent lives on the heap, a move stays in the block.
    Texte16(const Texte16& autre) : Texte16(autre.vue()) { marquer(autre.marque()); }
    Texte16(Texte16&& autre) noexcept {
        std::memcpy(octets, autre.octets, sizeof octets);
        autre.vider();
    }
    Texte16& operator=(const Texte16& autre) {
        if (this != &autre) {
            *this = Texte16(autre);
        }
        return *this;
    }
    Texte16& operator=(Texte16&& autre) noexcept {
        if (this != &autre) {
            liberer();
            std::memcpy(octets, autre.octets, sizeof octets);
            autre.vider();
        }
        return *this;
    }
    ~Texte16() { liberer(); }

    // A text of n bytes, n at most enPlace, unmarked, given as two words in the
    // machine's order that hold its bytes and zero beyond them, as the sort reads a word
    // and leaves its key.
    static Texte16 deMots(std::uint64_t bas, std::uint64_t haut, std::size_t n) noexcept {
        Texte16 t(nonInitialise);
        std::memcpy(t.octets, &bas, sizeof bas);
        std::memcpy(t.octets + sizeof bas, &haut, sizeof haut);
        // The mask changes no length up to enPlace, and tells the compiler that the text
        // is held in place: the destructor of a text made so tests nothing.
        t.octets[enPlace] = static_cast<char>((enPlace - n) & masquePlace);
        return t;
    }
    // The same text, in the same block if it lives in one lent: only for a text that
    // owns nothing, whose lent block outlives the copy. A record takes its text so,
    // where a copy would put a lent text on the heap and a move would clear the text
    // it leaves.
    Texte16 partager() const noexcept {
        assert(octetsSurLeTas() == 0);
        Texte16 t(nonInitialise);
        std::memcpy(t.octets, octets, sizeof octets);
        return t;
    }

    std::size_t size() const noexcept {
        return surLeTas() ? longueurSurLeTas() : enPlace - (dernier() & masquePlace);
    }
    bool empty() const noexcept { return size() == 0; }
    // Followed by a zero, as a C string is, unless it is marked and holds 15 bytes in
    // place, where the mark takes the zero's byte. The bytes may be changed where they
    // lie, as a sort does; not what follows them, nor the length.
    const char* data() const noexcept { return surLeTas() ? texteSurLeTas() : octets; }
    char* data() noexcept { return surLeTas() ? tas() + sizeof(std::size_t) : octets; }
    const char* c_str() const noexcept { return data(); }
    std::string_view vue() const noexcept {
        return surLeTas() ? std::string_view(texteSurLeTas(), longueurSurLeTas())
                          : std::string_view(octets, size());
    }
    operator std::string_view() const noexcept { return vue(); }
    std::string str() const { return std::string(vue()); }

    // The one bit kept beside the text, which equality ignores.
    bool marque() const noexcept { return (dernier() & bitMarque) != 0; }
    void marquer(bool oui) noexcept {
        octets[enPlace] = static_cast<char>(oui ? dernier() | bitMarque : dernier() & ~bitMarque);
    }

    // The bytes the text took on the heap: none when it is held in place or lent.
    std::size_t octetsSurLeTas() const noexcept {
        return possedeUnBloc() ? tailleDuBloc(longueurSurLeTas()) : 0;
    }

    // Two texts held in place are equal when their 16 bytes are, but for the mark:
    // zeros fill what a text leaves, and the last byte tells its length.
    friend bool operator==(const Texte16& a, const Texte16& b) noexcept {
        if (!a.surLeTas() && !b.surLeTas()) {
            return std::memcmp(a.octets, b.octets, enPlace) == 0 &&
                   ((a.dernier() ^ b.dernier()) & ~bitMarque) == 0;
        }
        return a.vue() == b.vue();
    }
    friend bool operator==(const Texte16& a, std::string_view b) noexcept { return a.vue() == b; }

private:
    // Only for a text whose 16 bytes are all written next.
    enum NonInitialise { nonInitialise };
    explicit Texte16(NonInitialise) noexcept {}

    // The last byte: in its low bits what room is left in place, 0 to 15, so that a
    // text of 15 bytes ends on the zero of a C string; or its high bit, for a text on
    // the heap, with the next for a block lent; and the record's mark.
    static constexpr unsigned char masquePlace = 0x0F;
    static constexpr unsigned char bitPrete = 0x20;
    static constexpr unsigned char bitMarque = 0x40;
    static constexpr unsigned char marqueTas = 0x80;

    unsigned char dernier() const noexcept { return static_cast<unsigned char>(octets[enPlace]); }

    void vider() noexcept {
        std::memset(octets, 0, sizeof octets);
        octets[enPlace] = static_cast<char>(enPlace);
    }
    bool surLeTas() const noexcept { return (dernier() & marqueTas) != 0; }
    bool possedeUnBloc() const noexcept {
        return (dernier() & (marqueTas | bitPrete)) == marqueTas;
    }
    // On the heap or in a block lent: its length, then its bytes and a zero.
    char* tas() const noexcept {
        char* p;
        std::memcpy(&p, octets, sizeof p);
        return p;
    }
    std::size_t longueurSurLeTas() const noexcept {
        std::size_t n;
        std::memcpy(&n, tas(), sizeof n);
        return n;
    }
    const char* texteSurLeTas() const noexcept { return tas() + sizeof(std::size_t); }
    // Writes texte into bloc, and becomes it, with marque in the last byte.
    void occuper(char* bloc, std::string_view texte, unsigned char marque) noexcept;
    void mettreSurLeTas(std::string_view texte);
    void liberer() noexcept;

    alignas(void*) char octets[enPlace + 1];
};

static_assert(sizeof(Texte16) == 16);
