// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a list may be written without harm to what is there, and the writing of it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// What writing a list to a path writes: a regular file, replaced whole, or a file this
// program was handed open (/dev/stdout, /dev/fd/N), written into where it stands as the
// shell's redirection asks (appended after `>>`), since the name only stands for it.
struct Destination {
    // The file to replace: the path given, or the file its symbolic links lead to, so
    // that the links stay and the list they name is the new one.
    std::filesystem::path fichier;
    // The open file's number, or -1 for a file replaced by its path.
    int descripteur = -1;
};

// Nothing, with the reason in erreur, when chemin is something else than a regular
// file (a folder, a device, a pipe), which a new file would replace without a word, or
// lies among the kernel's files (/proc, /sys), where no list can be made.
std::optional<Destination> destinationAEcrire(const std::filesystem::path& chemin,
                                              std::string& erreur);

// A new list, written in a file of its own beside the one it replaces, which takes that
// one's name only once every byte of it is known to be on the disk. Until then the old
// list stays byte for byte, and a list that is not validated leaves no file behind: the
// new file has no name at all where the file system allows it, and otherwise a short
// one, removed on an interruption (SIGINT, SIGTERM, SIGHUP, SIGPIPE) and, after a kill
// nothing can catch, by the next run in that folder.
//
// Every write, the last included, is checked where it is made: a full disk is seen
// whether it comes before the first block, inside one or at the very last byte.
class ListeNeuve {
public:
    ListeNeuve() = default;
    ~ListeNeuve();
    ListeNeuve(const ListeNeuve&) = delete;
    ListeNeuve& operator=(const ListeNeuve&) = delete;

    // Makes the new file beside the destination's, with what that one has: its
    // permissions, its access control list and extended attributes, its owner and
    // group. False, with the reason in erreur(), when it cannot be made, the file may not
    // be written, or any of those cannot be kept. An open destination gets the list in
    // one piece once it is validated, and nothing before.
    bool ouvrir(const Destination& destination);
    bool ecrire(std::string_view octets);
    // Writes what waits, syncs it, then gives it the file's name.
    bool valider();
    // The errno of the first failure; 0 while there is none.
    int erreur() const { return derniereErreur; }
    // Where it came: a new list that could not be begun has written nothing.
    enum class Etape { fichier, dossier, proprietaire, groupe, attribut, remplacement, ecriture };
    Etape etape() const { return etapeEnEchec; }
    // The extended attribute that could not be kept (Etape::attribut).
    const std::string& attribut() const { return attributEnEchec; }

private:
    bool vider();
    bool echouer(int e, Etape etape = Etape::ecriture);
    bool garderLesAttributs();
    bool nommer();
    bool copierDansLaSortie();

    int fd = -1;
    int dossier = -1;    // the folder of the file replaced
    int sortie = -1;     // the open file written into, for an open destination
    bool sansNom = true; // no name until validated
    bool existait = false;
    unsigned modeAncien = 0; // the permissions of the file replaced
    std::filesystem::path cible;
    std::string temporaire; // its name in the folder, while it has one
    std::string tampon;
    int derniereErreur = 0;
    Etape etapeEnEchec = Etape::ecriture;
    std::string attributEnEchec;
};
