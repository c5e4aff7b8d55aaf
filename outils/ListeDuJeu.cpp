// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// tarvello-liste [--minimum N] SOURCE DESTINATION: turns a UTF-8 file of one word a
// line into a list for the game: every word upper-cased in Windows-1252, one space
// between words.

#include "Conversion.h"
#include "EcritureSure.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* aide =
    "usage : tarvello-liste [--minimum N] SOURCE DESTINATION\n"
    "Fait de SOURCE, un fichier UTF-8 d'un mot par ligne, une liste pour Tarvello :\n"
    "chaque mot en majuscules, en Windows-1252, un espace entre deux mots. Seuls les\n"
    "mots faits de lettres y entrent.\n"
    "  --minimum N  omet les mots de moins de N lettres (1 par défaut)\n"
    "  --help       affiche cette aide\n";

// Why the last write failed, as the system says it; a full disk in the tool's words.
std::string raisonDeLEchec(int erreur) {
    return erreur == ENOSPC ? "disque plein" : std::generic_category().message(erreur);
}

int echec(const std::string& message) {
    std::cerr << "tarvello-liste : " << message << "\n";
    return 1;
}

void direLeBilan(const Bilan& b) {
    std::cerr << "tarvello-liste : " << b.ecrits << " mots écrits";
    const std::pair<long, const char*> omis[] = {
        {b.pasUtf8, "pas en UTF-8 valide"},
        {b.pasDesLettres, "pas faits que de lettres"},
        {b.horsDuCode, "hors de Windows-1252"},
        {b.tropCourts, "trop courts"},
    };
    for (const auto& [nombre, raison] : omis) {
        if (nombre > 0) {
            std::cerr << ", " << nombre << " omis (" << raison << ")";
        }
    }
    std::cerr << "\n";
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    int minimum = 1;
    if (arguments.size() == 1 && arguments[0] == "--help") {
        std::cout << aide;
        return 0;
    }
    if (arguments.size() == 4 && arguments[0] == "--minimum") {
        const std::string& n = arguments[1];
        const auto [fin, erreur] = std::from_chars(n.data(), n.data() + n.size(), minimum);
        if (erreur != std::errc() || fin != n.data() + n.size() || minimum < 1) {
            std::cerr << aide;
            return 2;
        }
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    if (arguments.size() != 2 || arguments[0].starts_with("--")) {
        std::cerr << aide;
        return 2;
    }
    const fs::path source = arguments[0];
    const fs::path destination = arguments[1];

    std::ifstream lecture(source, std::ios::binary);
    if (!lecture) {
        return echec("impossible de lire " + source.string());
    }
    std::string pourquoi;
    const std::optional<fs::path> fichier = fichierAEcrire(destination, pourquoi);
    if (!fichier) {
        return echec(destination.string() + " : " + pourquoi);
    }
    std::error_code e;
    if (fs::equivalent(source, *fichier, e)) {
        return echec(destination.string() + " est la source : elle ne sera pas récrite");
    }
    // A file of its own beside the destination, which no one can have put there as a
    // link, synced, then renamed over the old list: a failure anywhere leaves that list
    // as it was, and the new one keeps the old one's permissions.
    QSaveFile liste(QFile::decodeName(fichier->c_str()));
    liste.setDirectWriteFallback(false);
    if (!liste.open(QIODevice::WriteOnly)) {
        return echec(destination.string() + " : " + liste.errorString().toStdString());
    }
    Bilan bilan;
    errno = 0;
    bool ecrite = convertir(lecture, liste, minimum, bilan);
    int erreur = errno;
    if (lecture.bad()) {
        liste.cancelWriting();
        return echec("erreur de lecture de " + source.string());
    }
    // A list without a word over one that had some is most likely SOURCE and
    // DESTINATION given the wrong way round.
    if (bilan.ecrits == 0 && fs::file_size(*fichier, e) > 0 && !e) {
        liste.cancelWriting();
        direLeBilan(bilan);
        return echec("aucun mot : la liste " + destination.string() + " reste telle quelle");
    }
    if (ecrite) {
        errno = 0;
        ecrite = liste.commit();
        erreur = errno;
    } else {
        liste.cancelWriting();
    }
    if (!ecrite) {
        return echec(destination.string() + " : " + raisonDeLEchec(erreur) +
                     " ; l'ancienne liste reste telle quelle");
    }
    direLeBilan(bilan);
    return 0;
}
