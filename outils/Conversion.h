// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A UTF-8 file of one word a line, made into the words of a list for the game.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

// Why a line gave no word: counted, and said, so that no word is lost unseen.
struct Bilan {
    long lues = 0; // lines that are not empty: each is written or left out for one reason
    long ecrits = 0;
    long pasUtf8 = 0;       // not valid UTF-8
    long pasDesLettres = 0; // a hyphen, an apostrophe, a digit, a space, a tab, a control
    long horsDuCode = 0;    // letters that Windows-1252 does not have
    long tropCourts = 0;    // fewer letters than asked for
    // Of those left out, the lines that are no text at all: not UTF-8, or holding a
    // control character (a tab apart). A source made mostly of them is no word list.
    long pasDuTexte = 0;
    // Of those left out, the lines holding a control byte (a tab apart), which no text
    // has in any encoding: lines of another encoding than UTF-8 have none.
    long controles = 0;
    // Of those left out, the lines that hold a carriage return: the line ends of a file
    // made on an old Mac, which give one line of everything.
    long retoursSeuls = 0;
    // The number of a line longer than longueurMaximale, at which the reading stopped:
    // no list has such lines, and reading one whole might take all the memory there is.
    long ligneTropLongue = 0;
    // UTF-16 from its first bytes (a byte order mark, or a NUL, which no UTF-8 text of
    // words holds): not read any further, since every line would be left out.
    bool utf16 = false;
};

// The longest line read: far more than any word, far less than memory.
constexpr std::size_t longueurMaximale = 1 << 16;

// The word of one line, upper case in Windows-1252, or nothing, counted in bilan. Only
// letters make a word of a game where each is typed: a byte 26 would even end the list.
std::optional<std::string> motDeLaLigne(std::string_view ligne, int minimum, Bilan& bilan);

// Gives ecrire the words of source, one space between two; false as soon as ecrire
// does. A UTF-8 byte order mark before the first word is no part of it. A line longer
// than longueurMaximale ends the reading, its number in bilan, without being read whole.
bool convertir(std::istream& source, const std::function<bool(std::string_view)>& ecrire,
               int minimum, Bilan& bilan);
