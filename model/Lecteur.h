// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading word lists: words are maximal runs of bytes other than the space, and a
// byte 26 ends the list. Nothing is trimmed or translated: line breaks and tabs
// belong to the words.
#pragma once

#include "Model.h"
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

// What the default Ouvreur does, for replacements that wrap it.
std::unique_ptr<SourceOctets> ouvrirFichier(const std::filesystem::path& chemin,
                                            std::error_code& erreur);

class OuvreurInstalle : public Remplacement<Ouvreur> {
public:
    explicit OuvreurInstalle(Ouvreur& remplacant);
};

enum class Echec { aucun, ouverture, lecture };

struct ResultatLecture {
    std::int64_t compte = 0; // words read before the end or the error
    Echec echec = Echec::aucun;
    std::error_code cause;
};

// Hands every word of the source to surMot, which may take it over.
ResultatLecture decouperMots(SourceOctets& source, const std::function<void(std::string&)>& surMot);

// Files every word of the source into table; apresMot runs after each word filed.
ResultatLecture chargerMots(SourceOctets& source, TabListes& table,
                            const std::function<void()>& apresMot = {});

// The same for a file, read in large blocks.
ResultatLecture decouperFichier(const std::filesystem::path& chemin,
                                const std::function<void(std::string&)>& surMot);
ResultatLecture chargerFichier(const std::filesystem::path& chemin, TabListes& table,
                               const std::function<void()>& apresMot = {});
