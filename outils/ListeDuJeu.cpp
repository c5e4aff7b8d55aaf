// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// tarvello-liste SOURCE DESTINATION: turns a UTF-8 file of one word a line into a list
// for the game: every word upper-cased in Windows-1252, one space between words.

#include "Texte.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

namespace {

struct Bilan {
    long ecrits = 0;
    long ignores = 0; // outside Windows-1252, or not UTF-8
};

// A space inside a line would split it into two words of the game.
bool estUnMot(const std::string& ligne) {
    return !ligne.empty() && ligne.find(' ') == std::string::npos;
}

Bilan convertir(std::istream& source, std::ostream& destination) {
    Bilan bilan;
    std::string ligne;
    while (std::getline(source, ligne)) {
        if (!ligne.empty() && ligne.back() == '\r') {
            ligne.pop_back(); // CR LF files
        }
        if (ligne.empty()) {
            continue;
        }
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString mot = utf8(QByteArrayView(ligne.data(), std::ssize(ligne)));
        std::optional<std::string> octets = utf8.hasError() ? std::nullopt : versOctetsExacts(mot);
        if (!octets || !estUnMot(*octets)) {
            ++bilan.ignores;
            continue;
        }
        std::transform(octets->begin(), octets->end(), octets->begin(), majuscule);
        destination << (bilan.ecrits++ == 0 ? "" : " ") << *octets;
    }
    return bilan;
}

int usage() {
    std::cerr << "usage : tarvello-liste SOURCE DESTINATION\n"
                 "Fait de SOURCE, un fichier UTF-8 d'un mot par ligne, une liste pour Tarvello.\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return usage();
    }
    const std::filesystem::path chemin = argv[2];
    std::ifstream source(argv[1], std::ios::binary);
    if (!source) {
        std::cerr << "tarvello-liste : impossible de lire " << argv[1] << "\n";
        return 1;
    }
    // Written beside the destination, then put in its place: an interrupted run leaves
    // the list that was there.
    std::filesystem::path provisoire = chemin;
    provisoire += ".provisoire";
    Bilan bilan;
    {
        std::ofstream destination(provisoire, std::ios::binary | std::ios::trunc);
        if (!destination) {
            std::cerr << "tarvello-liste : impossible d'écrire " << provisoire.string() << "\n";
            return 1;
        }
        bilan = convertir(source, destination);
        destination.close();
        if (!destination || source.bad()) {
            std::cerr << "tarvello-liste : erreur d'écriture ou de lecture\n";
            std::filesystem::remove(provisoire);
            return 1;
        }
    }
    std::error_code erreur;
    std::filesystem::rename(provisoire, chemin, erreur);
    if (erreur) {
        std::cerr << "tarvello-liste : " << chemin.string() << " : " << erreur.message() << "\n";
        std::filesystem::remove(provisoire);
        return 1;
    }
    std::cerr << "tarvello-liste : " << bilan.ecrits << " mots écrits";
    if (bilan.ignores > 0) {
        std::cerr << ", " << bilan.ignores << " ignorés (hors de Windows-1252 ou avec une espace)";
    }
    std::cerr << "\n";
    return 0;
}
