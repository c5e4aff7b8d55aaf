// Reading word lists: words are maximal runs of bytes other than the space, and a
// byte 26 ends the list. Nothing is trimmed or translated: line breaks and tabs
// belong to the words.
#pragma once

#include "Model.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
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
