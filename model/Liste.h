// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One record of the anagram table, in one of three roles:
// - bucket head: texte is the number of key records of the bucket, as decimal text;
// - key record: texte is a letter key, suivant the next key of the bucket, mots its first word;
// - word record: texte is the word as read, mots the next word with the same key;
//   the first word of a key keeps the last one in suivant (null while it is alone).
//
// The links lead to read-only records: the table hands its chains out for reading,
// and only its own operations change a record.
#pragma once

#include "Chaine.h"

struct Liste {
    Chaine texte;
    const Liste* suivant = nullptr;
    const Liste* mots = nullptr;
    bool disponible = false;
};
