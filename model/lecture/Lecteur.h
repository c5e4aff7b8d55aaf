// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading word lists: words are maximal runs of bytes other than the space, and a
// byte 26 ends the list. Nothing is trimmed or translated: line breaks and tabs
// belong to the words.
#pragma once

#include "PasUneListe.h"
#include "Remplacement.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

// Where the bytes of a list come from.
class SourceOctets {
public:
    virtual ~SourceOctets() = default;
    // Fills up to taille bytes and returns how many; 0 at the end, or on an error,
    // which is then set in erreur.
    virtual std::size_t lire(char* tampon, std::size_t taille, std::error_code& erreur) = 0;
    // The size the file says it has when it was opened, 0 when it does not say.
    virtual std::uintmax_t tailleAnnoncee() const { return 0; }
};

// Opens the files that lists are read from: the system's files by default, and in
// tests sources that fail part-way or change while they are read.
class Ouvreur {
public:
    virtual ~Ouvreur() = default;
    // The source of the file at chemin, or null with erreur set.
    virtual std::unique_ptr<SourceOctets> ouvrir(const std::filesystem::path& chemin,
                                                 std::error_code& erreur) = 0;
};

Ouvreur& ouvreur();

// What the default Ouvreur does, for replacements that wrap it: opens the file once,
// without blocking and closed on exec, then looks at what was opened. A folder is
// refused with ENOENT, as a test of whether the file exists would answer; anything
// else but a regular file with what it is (PasUneListe). A path too long for the
// system is opened one folder at a time.
std::unique_ptr<SourceOctets> ouvrirFichier(const std::filesystem::path& chemin,
                                            std::error_code& erreur);

// The source reading an open descriptor, which it then owns. A read that would block
// fails with EAGAIN.
std::unique_ptr<SourceOctets> sourceDuDescripteur(int descripteur, std::uintmax_t taille = 0);

class OuvreurInstalle : public Remplacement<Ouvreur> {
public:
    explicit OuvreurInstalle(Ouvreur& remplacant);
};

// absent: no such file, or a folder; ouverture: any other failure to open;
// tropGrand: the load reached its budget of memory, or the file was beyond it, or a
// word grew beyond what the reading allowed.
enum class Echec { aucun, absent, ouverture, lecture, tropGrand };

struct ResultatLecture {
    std::int64_t compte = 0; // words read before the end or the error
    Echec echec = Echec::aucun;
    std::error_code cause;
};

// Hands every word of the source to surMot, which may take it over. The reading stops
// as tropGrand when continuer, asked after each word, says no, or when a word grows
// beyond motMax bytes.
ResultatLecture decouperMots(SourceOctets& source, const std::function<void(std::string&)>& surMot,
                             const std::function<bool()>& continuer = {},
                             std::size_t motMax = SIZE_MAX);

// The same for a file, read in blocks of 256 KiB, or of its size and a byte when it
// says it is smaller (4 KiB at the least).
ResultatLecture decouperFichier(const std::filesystem::path& chemin,
                                const std::function<void(std::string&)>& surMot);

// The list at chemin, opened through ouvreur(), or null with the reason in echec: no
// file there (absent), or anything else (ouverture).
std::unique_ptr<SourceOctets> ouvrirListe(const std::filesystem::path& chemin,
                                          ResultatLecture& echec);
