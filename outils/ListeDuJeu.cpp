// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// tarvello-liste [--minimum N] SOURCE DESTINATION: turns a UTF-8 file of one word a
// line into a list for the game: every word upper-cased in Windows-1252, one space
// between words. It speaks French only, with the game's own words for the system's
// errors, whatever the terminal's language.

#include "Conversion.h"
#include "EcritureSure.h"
#include "Source.h"
#include "Texte.h"
#include "Textes.h"

#include <cerrno>
#include <charconv>
#include <iostream>
#include <istream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* aide =
    "Utilisation : tarvello-liste [--minimum N] SOURCE DESTINATION\n"
    "Fait de SOURCE, un fichier UTF-8 d'un mot par ligne, une liste pour Tarvello :\n"
    "chaque mot en majuscules, en Windows-1252, un espace entre deux mots. Seuls les\n"
    "mots faits de lettres y entrent.\n"
    "  --minimum N  omet les mots de moins de N lettres (1 par défaut)\n"
    "  --help       affiche cette aide\n";

constexpr const char* ancienneGardee = " ; l'ancienne liste reste telle quelle.";

// Why a call failed, in the game's words, in UTF-8 for the terminal.
std::string raison(const std::error_code& erreur) {
    return versUnicode(textes::raison(erreur)).toStdString();
}
std::string raison(int erreur) {
    return raison(std::error_code(erreur, std::generic_category()));
}

int echec(const std::string& message) {
    std::cerr << "tarvello-liste : " << message << "\n";
    return 1;
}

// Why a new list could not be begun, or written to its end.
std::string raisonDeLEcriture(const ListeNeuve& liste, const fs::path& fichier) {
    const std::string dossier = fichier.has_parent_path() ? fichier.parent_path().string() : ".";
    switch (liste.etape()) {
    case ListeNeuve::Etape::fichier:
        return "le fichier n'est pas modifiable (" + raison(liste.erreur()) + ")";
    case ListeNeuve::Etape::dossier:
        if (liste.erreur() == ENOENT) {
            return "le dossier " + dossier + " n'existe pas";
        }
        if (liste.erreur() == EACCES || liste.erreur() == EPERM) {
            return "le dossier " + dossier + " n'accepte pas de nouveau fichier (" +
                   raison(liste.erreur()) + ")";
        }
        return "aucun fichier ne peut être créé dans " + dossier + " (" + raison(liste.erreur()) +
               ")";
    case ListeNeuve::Etape::ecriture: break;
    }
    return raison(liste.erreur());
}

void direLeBilan(const Bilan& b) {
    std::cerr << "tarvello-liste : " << b.ecrits << (b.ecrits <= 1 ? " mot écrit" : " mots écrits");
    const std::pair<long, const char*> omis[] = {
        {b.pasUtf8, "pas en UTF-8 valide"},
        {b.pasDesLettres, "pas faits que de lettres"},
        {b.horsDuCode, "hors de Windows-1252"},
        {b.tropCourts, "trop courts"},
    };
    for (const auto& [nombre, pourquoi] : omis) {
        if (nombre > 0) {
            std::cerr << ", " << nombre << " omis (" << pourquoi << ")";
        }
    }
    std::cerr << ".\n";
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

    Source tampon;
    if (!tampon.ouvrir(source)) {
        return echec(source.string() + " : " + raison(erreurDOuverture(source, tampon.erreur())) +
                     ".");
    }
    std::istream lecture(&tampon);
    std::string pourquoi;
    const std::optional<fs::path> fichier = fichierAEcrire(destination, pourquoi);
    if (!fichier) {
        return echec(destination.string() + " : " + pourquoi + ".");
    }
    std::error_code e;
    if (fs::equivalent(source, *fichier, e)) {
        return echec(destination.string() + " est la source : elle ne sera pas récrite.");
    }
    // How a failure ends: the old list, if there is one, stays as it was.
    const char* fin = fs::exists(*fichier, e) ? ancienneGardee : ".";
    // Until it is validated, the new list is a file of its own that goes if anything
    // fails.
    ListeNeuve liste;
    if (!liste.ouvrir(*fichier)) {
        return echec(destination.string() + " : " + raisonDeLEcriture(liste, *fichier) + fin);
    }
    Bilan bilan;
    const bool ecrite = convertir(
        lecture, [&](std::string_view mot) { return liste.ecrire(mot); }, minimum, bilan);
    if (tampon.erreur() != 0) {
        return echec(source.string() + " : erreur de lecture (" + raison(tampon.erreur()) + ")" +
                     fin);
    }
    if (bilan.utf16) {
        return echec(source.string() +
                     " est en UTF-16, ou n'est pas du texte : convertissez-le d'abord en "
                     "UTF-8 (iconv -f UTF-16 -t UTF-8).");
    }
    if (bilan.ecrits == 0 && bilan.pasUtf8 > 0) {
        direLeBilan(bilan);
        return echec(source.string() +
                     " n'est pas en UTF-8 : convertissez-le d'abord (iconv -f WINDOWS-1252 "
                     "-t UTF-8 s'il est en Windows-1252).");
    }
    // A list without a word over one that had some is most likely SOURCE and
    // DESTINATION given the wrong way round.
    if (bilan.ecrits == 0 && fs::file_size(*fichier, e) > 0 && !e) {
        direLeBilan(bilan);
        return echec("aucun mot : la liste " + destination.string() + " reste telle quelle.");
    }
    if (!ecrite || !liste.valider()) {
        return echec(destination.string() + " : " + raisonDeLEcriture(liste, *fichier) + fin);
    }
    direLeBilan(bilan);
    return 0;
}
