// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows-1252 text, the game's own, to and from the Unicode of the toolkit.
#pragma once

#include <QString>
#include <optional>
#include <string>

QString versUnicode(const std::string& octets);

// A character with no Windows-1252 byte becomes '?'.
std::string versOctets(const QString& texte);

// The bytes of texte, or nothing when one of its characters has no Windows-1252 byte.
std::optional<std::string> versOctetsExacts(const QString& texte);

// The bytes of what the player typed or pasted: composed first (NFC), so that an e
// followed by a combining acute is é, then without the characters that have no
// Windows-1252 byte, which no '?' stands in for.
std::string versOctetsRepresentables(const QString& texte);

// texte without what cannot be seen: control characters (line ends, tab, byte 26, the
// rest of C0 and C1) and invisible format characters (the soft hyphen, zero-width
// spaces and joiners), so that what shows in the entry is what is checked.
QString sansInvisibles(const QString& texte);

// texte with a no-break space for each space before "!", "?", ":" or ";", as French is
// set: the game's texts keep their plain spaces, and what is drawn takes these.
QString sansCoupureAvantLaPonctuation(QString texte);

// The upper-case form of a Windows-1252 letter that has one in the code page
// (a to z, é to É, œ to Œ, ÿ to Ÿ, ...); any other byte is returned unchanged.
char majuscule(char c);
// The lower-case form, the other way round.
char minuscule(char c);
