// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A record's text on both sides of the 15 bytes it holds in place, with the bytes a
// Windows-1252 list can hold: zero, and those the last byte of the text uses as its
// marks. Copies, moves and assignments between the two forms leak nothing under
// LeakSanitizer and touch no freed block under AddressSanitizer.
#include "Texte16.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Cas {
    const char* nom;
    std::string texte;
};

void PrintTo(const Cas& c, std::ostream* os) {
    *os << c.nom;
}

class TexteDUneChaine : public testing::TestWithParam<Cas> {};

// The text as the sort leaves a key it numbers: two words, zero beyond the text.
Texte16 parMots(const std::string& texte) {
    std::array<std::uint64_t, 2> mots{};
    std::memcpy(mots.data(), texte.data(), texte.size());
    return Texte16::deMots(mots[0], mots[1], texte.size());
}

TEST_P(TexteDUneChaine, GardeChaqueOctetEtSaLongueur) {
    const std::string& texte = GetParam().texte;
    const Texte16 c(texte);
    EXPECT_EQ(c.size(), texte.size());
    EXPECT_EQ(c.vue(), texte);
    EXPECT_EQ(c.str(), texte);
    EXPECT_EQ(c.c_str()[texte.size()], '\0') << "ended as a C string";
    EXPECT_EQ(c.octetsSurLeTas() == 0, texte.size() <= Texte16::enPlace);
    if (texte.size() <= Texte16::enPlace) {
        EXPECT_EQ(parMots(texte), c) << "built from the sort's words, equal to the same text";
        EXPECT_EQ(parMots(texte).vue(), texte);
    }
}

TEST_P(TexteDUneChaine, SeCopieEtSeDeplaceSansRienPerdre) {
    const std::string& texte = GetParam().texte;
    Texte16 source(texte);
    Texte16 copie(source);
    EXPECT_EQ(copie, source);
    Texte16 deplacee(std::move(source));
    EXPECT_EQ(deplacee.vue(), texte);
    EXPECT_TRUE(source.empty()) << "what a move leaves";
    // Over a text held in place and over one on the heap, and onto itself.
    Texte16 courte("AB");
    Texte16 longue(std::string(40, 'L'));
    courte = copie;
    longue = copie;
    EXPECT_EQ(courte.vue(), texte);
    EXPECT_EQ(longue.vue(), texte);
    longue = std::move(courte);
    EXPECT_EQ(longue.vue(), texte);
    const Texte16& meme = longue;
    longue = meme;
    EXPECT_EQ(longue.vue(), texte);
}

TEST_P(TexteDUneChaine, LaMarqueNeChangeQueLaMarque) {
    // The mark shares the byte that tells a text's length and where it lives.
    const std::string& texte = GetParam().texte;
    Texte16 marque(texte);
    ASSERT_FALSE(marque.marque());
    marque.marquer(true);
    EXPECT_TRUE(marque.marque());
    EXPECT_EQ(marque.size(), texte.size());
    EXPECT_EQ(marque.vue(), texte);
    EXPECT_EQ(marque.octetsSurLeTas() == 0, texte.size() <= Texte16::enPlace);
    EXPECT_TRUE(marque == Texte16(texte)) << "equality ignores the mark";
    EXPECT_TRUE(Texte16(texte) == marque);
    if (texte.size() <= Texte16::enPlace) {
        EXPECT_TRUE(marque == parMots(texte)) << "nor does a key the sort made";
    }
    const Texte16 copie(marque);
    EXPECT_TRUE(copie.marque());
    EXPECT_EQ(copie.vue(), texte);
    Texte16 deplacee(std::move(marque));
    EXPECT_TRUE(deplacee.marque());
    EXPECT_EQ(deplacee.vue(), texte);
    Texte16 affectee("AB");
    affectee = copie;
    EXPECT_TRUE(affectee.marque());
    affectee.marquer(false);
    EXPECT_FALSE(affectee.marque());
    EXPECT_EQ(affectee.vue(), texte);
    if (texte.size() < Texte16::enPlace) {
        EXPECT_EQ(deplacee.c_str()[texte.size()], '\0')
            << "a marked text short of 15 ends as a C string";
    }
}

// A text in a block its owner lends reads as any other; it frees nothing (a free of
// memory the heap never gave would stop the test under AddressSanitizer), its copies
// are the copies' own, and a move keeps it where it is.
TEST(TexteDansUnBloc, SeLitCommeUnAutreEtNeLibereRien) {
    const std::string texte(40, 'L');
    std::vector<std::size_t> bloc(Texte16::tailleDuBloc(texte.size()) / sizeof(std::size_t) + 1);
    {
        Texte16 prete = Texte16::dansLeBloc(bloc.data(), texte);
        EXPECT_EQ(prete.vue(), texte);
        EXPECT_EQ(prete.size(), texte.size());
        EXPECT_EQ(prete.c_str()[texte.size()], '\0');
        EXPECT_EQ(prete.octetsSurLeTas(), 0u) << "the block is its owner's";
        EXPECT_TRUE(prete == Texte16(texte));
        prete.marquer(true);
        EXPECT_TRUE(prete.marque());
        EXPECT_EQ(prete.vue(), texte);
        const Texte16 copie(prete);
        EXPECT_EQ(copie.vue(), texte);
        EXPECT_GT(copie.octetsSurLeTas(), 0u) << "a copy owns its bytes";
        EXPECT_TRUE(copie.marque());
        Texte16 deplacee(std::move(prete));
        EXPECT_EQ(deplacee.data(),
                  reinterpret_cast<const char*>(bloc.data()) + sizeof(std::size_t));
        // The sort writes a key's bytes where they lie.
        deplacee.data()[0] = 'A';
        EXPECT_EQ(deplacee.vue(), "A" + std::string(39, 'L'));
        deplacee = Texte16("COURT");
        EXPECT_EQ(deplacee.vue(), "COURT");
    }
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(bloc.data()) + sizeof(std::size_t)),
              "A" + std::string(39, 'L'))
        << "the block is left as the text last wrote it";
}

TEST(ComparaisonDeChaines, UnTexteMarqueDiffereDUnAutreTexte) {
    Texte16 abc("ABC");
    abc.marquer(true);
    EXPECT_FALSE(abc == Texte16("ABD"));
    EXPECT_FALSE(abc == Texte16("AB"));
    EXPECT_FALSE(abc == Texte16(std::string("ABC\0", 4)));
    EXPECT_FALSE(abc == std::string_view("ABCD"));
}

INSTANTIATE_TEST_SUITE_P(
    Longueurs, TexteDUneChaine,
    testing::Values(Cas{"vide", ""}, Cas{"un octet", "A"}, Cas{"quatorze", "AACEEILMNORSTU"},
                    Cas{"quinze, le plus en place", "AACDEEILMNORSTU"},
                    Cas{"seize, le premier sur le tas", "ACCEEIILMNNOSTTU"},
                    Cas{"zeros au bout", std::string("AB\0\0", 4)},
                    Cas{"quinze zeros", std::string(15, '\0')},
                    Cas{"octets hauts", "\x80\x80\xFF\x0F\x0E\x80"},
                    Cas{"quinze finissant par 0x80", std::string(14, 'E') + '\x80'},
                    Cas{"trois cents", std::string(300, '\xE9')}),
    [](const testing::TestParamInfo<Cas>& info) { return std::to_string(info.index); });

TEST(ComparaisonDeChaines, UneLongueurDifferenteFaitDesTextesDifferents) {
    // Zeros fill what a text held in place leaves: only its length tells "AB" from
    // "AB" and a zero.
    const std::string avecZero("AB\0", 3);
    EXPECT_FALSE(Texte16("AB") == Texte16(avecZero));
    EXPECT_FALSE(Texte16(avecZero) == std::string_view("AB"));
    EXPECT_FALSE(Texte16(std::string(15, 'A')) == Texte16(std::string(16, 'A')));
    EXPECT_FALSE(Texte16(std::string(16, 'A')) == Texte16(std::string(17, 'A')));
    EXPECT_TRUE(Texte16(std::string(16, 'A')) == Texte16(std::string(16, 'A')));
    EXPECT_FALSE(Texte16("ABC") == Texte16("ABD"));
}

} // namespace
