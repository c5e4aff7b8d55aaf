// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Lecteur.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr char espace = ' ';
constexpr char finDeFichier = 26;

class SourceFichier : public SourceOctets {
public:
    explicit SourceFichier(std::FILE* f) : fichier(f) {}

    std::size_t lire(char* tampon, std::size_t taille, std::error_code& erreur) override {
        const std::size_t lus = std::fread(tampon, 1, taille, fichier.get());
        if (lus == 0 && std::ferror(fichier.get())) {
            erreur = std::error_code(errno != 0 ? errno : EIO, std::generic_category());
        }
        return lus;
    }

private:
    struct Fermer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Fermer> fichier;
};

} // namespace

ResultatLecture decouperMots(SourceOctets& source,
                             const std::function<void(std::string&)>& surMot) {
    constexpr std::size_t tailleBloc = 256 * 1024;
    std::vector<char> bloc(tailleBloc);
    ResultatLecture resultat;
    std::string mot;
    auto deposer = [&] {
        if (!mot.empty()) {
            surMot(mot);
            ++resultat.compte;
            mot.clear();
        }
    };
    for (;;) {
        std::error_code erreur;
        const std::size_t lus = source.lire(bloc.data(), bloc.size(), erreur);
        if (erreur) {
            // The words filed before the error stay; the one cut short is dropped.
            resultat.echec = Echec::lecture;
            resultat.cause = erreur;
            return resultat;
        }
        if (lus == 0) {
            break;
        }
        const char* p = bloc.data();
        const char* const fin = p + lus;
        while (p != fin) {
            const char* coupure =
                std::find_if(p, fin, [](char c) { return c == espace || c == finDeFichier; });
            mot.append(p, coupure);
            if (coupure == fin) {
                break;
            }
            deposer();
            if (*coupure == finDeFichier) {
                return resultat;
            }
            p = coupure + 1;
        }
    }
    deposer();
    return resultat;
}

namespace {

void rangerEtSignaler(std::string& mot, TabListes& table, const std::function<void()>& apresMot) {
    rangerMot(mot, table);
    if (apresMot) {
        apresMot();
    }
}

} // namespace

ResultatLecture chargerMots(SourceOctets& source, TabListes& table,
                            const std::function<void()>& apresMot) {
    return decouperMots(source, [&](std::string& mot) { rangerEtSignaler(mot, table, apresMot); });
}

std::unique_ptr<SourceOctets> ouvrirFichier(const std::filesystem::path& chemin,
                                            std::error_code& erreur) {
    errno = 0;
    std::FILE* f = std::fopen(chemin.c_str(), "rb");
    if (f == nullptr) {
        erreur = std::error_code(errno != 0 ? errno : ENOENT, std::generic_category());
        return nullptr;
    }
    return std::make_unique<SourceFichier>(f);
}

namespace {

class OuvreurSysteme : public Ouvreur {
public:
    std::unique_ptr<SourceOctets> ouvrir(const std::filesystem::path& chemin,
                                         std::error_code& erreur) override {
        return ouvrirFichier(chemin, erreur);
    }
};

OuvreurSysteme systeme;
Ouvreur* ouvreurCourant = &systeme;

} // namespace

Ouvreur& ouvreur() {
    return *ouvreurCourant;
}

OuvreurInstalle::OuvreurInstalle(Ouvreur& remplacant) : Remplacement(ouvreurCourant, remplacant) {}

ResultatLecture decouperFichier(const std::filesystem::path& chemin,
                                const std::function<void(std::string&)>& surMot) {
    std::error_code erreur;
    const std::unique_ptr<SourceOctets> source = ouvreur().ouvrir(chemin, erreur);
    if (source == nullptr) {
        return {0, Echec::ouverture, erreur};
    }
    return decouperMots(*source, surMot);
}

ResultatLecture chargerFichier(const std::filesystem::path& chemin, TabListes& table,
                               const std::function<void()>& apresMot) {
    return decouperFichier(chemin,
                           [&](std::string& mot) { rangerEtSignaler(mot, table, apresMot); });
}
