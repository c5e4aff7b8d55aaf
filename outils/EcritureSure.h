// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a list may be written without harm to what is there, and the writing of it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The file that writing chemin must replace: chemin itself, or the file its symbolic
// links lead to, so that the links stay and the list they name is the new one. Nothing,
// with the reason in erreur, when that is something else than a regular file (a
// folder, a device, a pipe), which a new file would replace without a word.
std::optional<std::filesystem::path> fichierAEcrire(const std::filesystem::path& chemin,
                                                    std::string& erreur);

// A new list, written in a file of its own beside the one it replaces, which takes that
// one's name only once every byte of it is known to be on the disk. Until then the old
// list stays byte for byte, and a list that is not validated leaves no file behind.
//
// Every write, the last included, is checked where it is made: a full disk is seen
// whether it comes before the first block, inside one or at the very last byte.
class ListeNeuve {
public:
    ListeNeuve() = default;
    ~ListeNeuve();
    ListeNeuve(const ListeNeuve&) = delete;
    ListeNeuve& operator=(const ListeNeuve&) = delete;

    // Makes the new file beside fichier, with fichier's permissions and owner when it
    // exists. False, with the reason in erreur(), when it cannot be made, or fichier
    // may not be written.
    bool ouvrir(const std::filesystem::path& fichier);
    bool ecrire(std::string_view octets);
    // Writes what waits, syncs it, then gives it fichier's name.
    bool valider();
    // The errno of the first failure; 0 while there is none.
    int erreur() const { return derniereErreur; }
    // Where it came: a new list that could not be begun has written nothing.
    enum class Etape { fichier, dossier, ecriture };
    Etape etape() const { return etapeEnEchec; }

private:
    bool vider();
    bool echouer(int e);

    int fd = -1;
    std::filesystem::path cible;
    std::filesystem::path temporaire;
    std::string tampon;
    int derniereErreur = 0;
    Etape etapeEnEchec = Etape::ecriture;
};
