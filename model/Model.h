// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The word store as the game and its tests use it: the anagram table, every word of
// the loaded lists filed under its letter key; the draw of the letters to show; the
// check of a word typed; and the load of a list. How the table keeps its records, finds
// its keys and loads a list fast is the engine's own (model/moteur/), which nothing
// outside model/ can include.
#pragma once

#include "Lecteur.h"
#include "Texte16.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Bucket numbers run from 1 to nbCases; index 0 of the table never receives a key.
constexpr int nbCases = 27000;

// One record of the table, read-only, in one of three roles:
// - bucket head: texte is the number of key records of the bucket, as decimal text;
// - key record: texte is a letter key, suivant the next key of the bucket, mots its
//   first word, disponible() whether a draw has not taken it yet;
// - word record: texte is the word as read, mots the next word with the same key;
//   the first word of a key keeps the last one in suivant (null while it is alone).
// Keys follow each other in the order they were filed, and so do the words of a key.
// Only a key can be disponible(); its text's mark says it, which keeps a record to a
// text and two links.
struct Liste {
    Texte16 texte;
    const Liste* suivant = nullptr;
    const Liste* mots = nullptr;

    bool disponible() const noexcept { return texte.marque(); }
};

class Table;

// The 27001 bucket heads, indexed 0 to 27000, and the records reachable from them,
// which stay at the same address for as long as the table lives. Only the table's own
// operations write them.
class TabListes {
public:
    static constexpr std::size_t taille = nbCases + 1;

    TabListes();
    ~TabListes();
    TabListes(const TabListes&) = delete;
    TabListes& operator=(const TabListes&) = delete;

    // Null until initListes has made the heads.
    const Liste* operator[](std::size_t i) const;

    // The key record of bucket i holding cle, or null when there is none.
    const Liste* chercherCle(std::size_t i, std::string_view cle) const;

    // The number of keys filed in bucket i, as its head says.
    std::size_t nbCles(std::size_t i) const;

    // The first bucket after i holding a key, or two keys or more; taille when there
    // is none.
    std::size_t caseOccupeeApres(std::size_t i) const;
    std::size_t caseMultipleApres(std::size_t i) const;

    // The keys of the table, and those not drawn yet.
    std::size_t nbClesEnTout() const;
    std::size_t nbClesDisponibles() const;

    // Every record the table holds: heads, keys and words.
    std::size_t nbListes() const;

    // The bytes the table has taken for its records, their texts and its index.
    std::size_t octetsEnUsage() const;

private:
    friend void initListes(TabListes& table);
    friend void ajouterMot(std::string cle, std::string mot, int numero, TabListes& table);
    friend bool tirerLettres(int debut, TabListes& table, std::string& lettres);
    friend ResultatLecture chargerMots(SourceOctets& source, TabListes& table,
                                       const std::function<void()>& apresMot, std::size_t budget);
    friend ResultatLecture chargerFichier(const std::filesystem::path& chemin, TabListes& table,
                                          const std::function<void()>& apresMot,
                                          std::size_t budget);

    std::unique_ptr<Table> moteur;
};

// What a word typed is worth; the values are those the game has always used.
enum class Verdict {
    anagramme = 1,  // in the list, and made of exactly the letters shown
    motValable = 2, // in the list
    motInconnu = 900,
};

// Makes the table's heads, or empties them.
void initListes(TabListes& table);

// The bytes of s in order: the letters of a word become its key.
void trierLettres(std::string& s);

// The sum of the bytes of s, each shifted by its place, modulo 65535: s read as a
// number in base 32. Only the length taken as a 16-bit count is hashed, so of a string
// of 65536 bytes or more only the first (length mod 65536) bytes count.
std::uint16_t hacher(std::string_view s);
// The bucket of a key, 1 to nbCases: its hash modulo nbCases, plus one.
std::uint16_t numeroCase(std::string_view s);

// Files mot under cle, in bucket numero (1 to nbCases), at once.
void ajouterMot(std::string cle, std::string mot, int numero, TabListes& table);

// Files one word as read from a list: under its sorted letters, in their bucket.
void rangerMot(const std::string& mot, TabListes& table);

// Draws the letters to show, starting from the bucket at index debut (0 to nbCases - 1),
// and marks the key drawn. Returns false, with empty letters, when the table holds no key.
bool tirerLettres(int debut, TabListes& table, std::string& lettres);

// What mot, whose sorted letters are cle in bucket caseMot, is worth with lettres shown,
// whose bucket is caseLettres.
Verdict verifierMot(const std::string& mot, const std::string& cle, int caseMot, int caseLettres,
                    const std::string& lettres, const TabListes& table);

// Files every word of the source into table, as rangerMot would one after another,
// until the table has grown by budget bytes; apresMot runs after each word read. The
// words already in the table stay. Until the load returns, the table's chains and
// counts are not complete: filing, drawing or emptying it from apresMot throws
// std::logic_error, and the load ends there, what it had filed linked and counted.
ResultatLecture chargerMots(SourceOctets& source, TabListes& table,
                            const std::function<void()>& apresMot = {},
                            std::size_t budget = SIZE_MAX);

// The same for a file, opened through ouvreur(). A file that says it is larger than
// the budget, or than the memory the process can still be given, or whose index memory
// cannot hold, is refused before any reading, as tropGrand, with the table as it was.
ResultatLecture chargerFichier(const std::filesystem::path& chemin, TabListes& table,
                               const std::function<void()>& apresMot = {},
                               std::size_t budget = SIZE_MAX);
