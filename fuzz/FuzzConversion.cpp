// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes as the source of tarvello-liste: converted as the tool converts them, then
// the list it would write checked word by word, and its counts against the lines read.
//
// The first byte of an input gives the minimum length of a word (1 to 4 letters), the
// rest is the source.
#include "Conversion.h"
#include "Exiger.h"
#include "Texte.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace {

// A letter as the entry field gives it: a letter of Windows-1252 that typing it turns
// into itself. That is an upper-case letter, or one of the few with no upper case in
// the code page (ß, µ, ª, º), which the player types as they are.
bool estUneLettreDuJeu(char c) {
    const QString lettre = versUnicode(std::string(1, c));
    return lettre.size() == 1 && lettre[0].isLetter() && majuscule(c) == c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    if (taille == 0) {
        return 0;
    }
    const int minimum = 1 + donnees[0] % 4;
    std::istringstream source(std::string(reinterpret_cast<const char*>(donnees) + 1, taille - 1));
    std::string liste;
    std::size_t appels = 0;
    Bilan bilan;
    const bool fini = convertir(
        source,
        [&](std::string_view mot) {
            ++appels;
            liste += mot;
            return true;
        },
        minimum, bilan);
    exiger(fini, "the conversion stopped though every write went through");
    exiger(static_cast<long>(appels) == bilan.ecrits, "a word written and not counted");
    exiger(bilan.ecrits + bilan.pasUtf8 + bilan.pasDesLettres + bilan.horsDuCode +
                   bilan.tropCourts ==
               bilan.lues,
           "a line neither written nor left out for a reason");
    exiger(!bilan.utf16 || (bilan.lues == 0 && liste.empty()), "UTF-16 read on");

    // The list: words of Windows-1252 letters in upper case, minimum or more, one space
    // between two, nothing before the first or after the last.
    long mots = 0;
    std::size_t debut = 0;
    while (debut < liste.size()) {
        std::size_t fin = liste.find(' ', debut);
        if (fin == std::string::npos) {
            fin = liste.size();
        }
        exiger(fin - debut >= static_cast<std::size_t>(minimum), "a word shorter than asked");
        for (std::size_t i = debut; i < fin; ++i) {
            exiger(estUneLettreDuJeu(liste[i]), "a byte that is no letter as the game types it");
        }
        ++mots;
        debut = fin + 1;
        exiger(fin == liste.size() || debut < liste.size(), "a space at the end");
    }
    exiger(mots == bilan.ecrits, "words and spaces do not match the count");
    return 0;
}
