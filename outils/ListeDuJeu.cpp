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
#include <grp.h>
#include <iostream>
#include <istream>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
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

// Whose a file is, by name as ls says it.
std::string nomDe(uid_t uid) {
    const passwd* p = ::getpwuid(uid);
    return p != nullptr ? p->pw_name : std::to_string(uid);
}

std::string nomDuGroupe(gid_t gid) {
    const group* g = ::getgrgid(gid);
    return g != nullptr ? g->gr_name : std::to_string(gid);
}

// Why a new list could not be begun, or written to its end.
std::string raisonDeLEcriture(const ListeNeuve& liste, const fs::path& fichier) {
    const std::string dossier = fichier.has_parent_path() ? fichier.parent_path().string() : ".";
    struct stat etat {};
    const bool existe = ::stat(fichier.c_str(), &etat) == 0;
    struct stat etatDuDossier {};
    // Where the sticky bit is set (/tmp), only a file's owner may replace it.
    const std::string collant =
        ::stat(dossier.c_str(), &etatDuDossier) == 0 && (etatDuDossier.st_mode & S_ISVTX) != 0
            ? dossier + " est un dossier à accès restreint (sticky), où seul le propriétaire "
                        "d'un fichier peut le remplacer"
            : "";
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
    case ListeNeuve::Etape::proprietaire:
        return "la liste appartient à " + (existe ? nomDe(etat.st_uid) : "un autre") +
               (collant.empty() ? " : une nouvelle serait à " + nomDe(::geteuid()) +
                                      ", et seul root peut la lui rendre"
                                : " et " + collant);
    case ListeNeuve::Etape::groupe:
        return "la liste est du groupe " + (existe ? nomDuGroupe(etat.st_gid) : "d'un autre") +
               ", auquel " + nomDe(::geteuid()) +
               " n'appartient pas : une nouvelle ne pourrait pas le garder";
    case ListeNeuve::Etape::attribut:
        return "son attribut étendu " + liste.attribut() + " ne peut pas être conservé (" +
               raison(liste.erreur()) + ")";
    case ListeNeuve::Etape::remplacement:
        if (!collant.empty() && (liste.erreur() == EPERM || liste.erreur() == EACCES)) {
            return "elle ne peut pas être remplacée" + collant + " (" + raison(liste.erreur()) +
                   ")";
        }
        break;
    case ListeNeuve::Etape::ecriture: break;
    }
    return raison(liste.erreur());
}

void direLeBilan(const Bilan& b) {
    std::cerr << "tarvello-liste : " << b.ecrits << (b.ecrits <= 1 ? " mot écrit" : " mots écrits");
    // Each reason agrees with its count: 1 omis (trop court), 2 omis (trop courts).
    const struct {
        long nombre;
        const char* un;
        const char* plusieurs;
    } omis[] = {
        {b.pasUtf8, "pas en UTF-8 valide", "pas en UTF-8 valide"},
        {b.pasDesLettres, "pas fait que de lettres", "pas faits que de lettres"},
        {b.horsDuCode, "hors de Windows-1252", "hors de Windows-1252"},
        {b.tropCourts, "trop court", "trop courts"},
    };
    for (const auto& [nombre, un, plusieurs] : omis) {
        if (nombre > 0) {
            std::cerr << ", " << nombre << " omis (" << (nombre == 1 ? un : plusieurs) << ")";
        }
    }
    std::cerr << ".\n";
}

// Why a source read to its end gives no list, or nothing when it gives one. Lines that
// are mostly no text are some other file's, whatever few words came out of them.
std::optional<std::string> pasDeListe(const Bilan& bilan) {
    if (bilan.utf16) {
        return " est en UTF-16, ou n'est pas du texte : convertissez-le d'abord en UTF-8 (iconv "
               "-f UTF-16 -t UTF-8)";
    }
    if (bilan.ligneTropLongue != 0) {
        return " : la ligne " + std::to_string(bilan.ligneTropLongue) + " a plus de " +
               std::to_string(longueurMaximale) +
               " octets, ce qu'aucune liste d'un mot par ligne n'a";
    }
    // Mostly lines of another encoding, which hold no control byte, as Windows-1252 does.
    const bool autreCodage = 2 * bilan.pasDuTexte > bilan.lues && bilan.controles == 0;
    if ((bilan.ecrits == 0 && bilan.pasUtf8 > 0) || autreCodage) {
        return " n'est pas en UTF-8 : convertissez-le d'abord (iconv -f WINDOWS-1252 -t UTF-8 "
               "s'il est en Windows-1252)";
    }
    if (bilan.ecrits == 0 && bilan.retoursSeuls > 0) {
        return " finit ses lignes par un retour chariot seul : convertissez-le d'abord (tr "
               "'\\r' '\\n')";
    }
    if (2 * bilan.pasDuTexte > bilan.lues) {
        return " : " + std::to_string(bilan.pasDuTexte) + " lignes sur " +
               std::to_string(bilan.lues) + " ne sont pas du texte";
    }
    if (bilan.ecrits == 0) {
        return " ne donne aucun mot";
    }
    return std::nullopt;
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
    const fs::path nom = arguments[1];

    // The destination first: an open file it names is not taken by the source's.
    std::string pourquoi;
    const std::optional<Destination> destination = destinationAEcrire(nom, pourquoi);
    if (!destination) {
        return echec(nom.string() + " : " + pourquoi + ".");
    }
    const fs::path& fichier = destination->fichier;
    Source tampon;
    if (!tampon.ouvrir(source)) {
        return echec(source.string() + " : " + raison(erreurDOuverture(source, tampon.erreur())) +
                     ".");
    }
    std::istream lecture(&tampon);
    struct stat etatSource {};
    struct stat etatListe {};
    if (::stat(source.c_str(), &etatSource) == 0 &&
        (destination->descripteur >= 0 ? ::fstat(destination->descripteur, &etatListe)
                                       : ::stat(fichier.c_str(), &etatListe)) == 0 &&
        etatSource.st_dev == etatListe.st_dev && etatSource.st_ino == etatListe.st_ino) {
        return echec(nom.string() + " est la source : elle ne sera pas récrite.");
    }
    // How a failure ends: the old list, if there is one, stays as it was.
    std::error_code e;
    const char* fin = destination->descripteur < 0 && fs::exists(fichier, e) ? ancienneGardee : ".";
    // Until it is validated, the new list is a file of its own that goes if anything
    // fails.
    ListeNeuve liste;
    if (!liste.ouvrir(*destination)) {
        return echec(nom.string() + " : " + raisonDeLEcriture(liste, fichier) + fin);
    }
    Bilan bilan;
    const bool ecrite = convertir(
        lecture, [&](std::string_view mot) { return liste.ecrire(mot); }, minimum, bilan);
    if (tampon.erreur() != 0) {
        return echec(source.string() + " : erreur de lecture (" + raison(tampon.erreur()) + ")" +
                     fin);
    }
    if (const std::optional<std::string> refus = pasDeListe(bilan)) {
        if (!bilan.utf16 && bilan.ligneTropLongue == 0) {
            direLeBilan(bilan);
        }
        return echec(source.string() + *refus + fin);
    }
    if (!ecrite || !liste.valider()) {
        return echec(nom.string() + " : " + raisonDeLEcriture(liste, fichier) + fin);
    }
    direLeBilan(bilan);
    return 0;
}
