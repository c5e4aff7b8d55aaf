// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A UTF-8 file of one word a line, made into the words of a list for the game.
#pragma once

#include <QIODevice>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

// Why a line gave no word: counted, and said, so that no word is lost unseen.
struct Bilan {
    long ecrits = 0;
    long pasUtf8 = 0;       // not valid UTF-8
    long pasDesLettres = 0; // a hyphen, an apostrophe, a digit, a space, a tab, a control
    long horsDuCode = 0;    // letters that Windows-1252 does not have
    long tropCourts = 0;    // fewer letters than asked for
};

// The word of one line, upper case in Windows-1252, or nothing, counted in bilan. Only
// letters make a word of a game where each is typed: a byte 26 would even end the list.
std::optional<std::string> motDeLaLigne(std::string_view ligne, int minimum, Bilan& bilan);

// Writes to destination the words of source, one space between two; false when
// destination could not take them all.
bool convertir(std::istream& source, QIODevice& destination, int minimum, Bilan& bilan);
