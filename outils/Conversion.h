// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A UTF-8 file of one word a line, made into the words of a list for the game.
#pragma once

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
    // UTF-16 from its first bytes (a byte order mark, or a NUL, which no UTF-8 text of
    // words holds): not read any further, since every line would be left out.
    bool utf16 = false;
};

// The word of one line, upper case in Windows-1252, or nothing, counted in bilan. Only
// letters make a word of a game where each is typed: a byte 26 would even end the list.
std::optional<std::string> motDeLaLigne(std::string_view ligne, int minimum, Bilan& bilan);

// Gives ecrire the words of source, one space between two; false as soon as ecrire
// does. A UTF-8 byte order mark before the first word is no part of it.
bool convertir(std::istream& source, const std::function<bool(std::string_view)>& ecrire,
               int minimum, Bilan& bilan);
