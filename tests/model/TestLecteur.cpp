// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Lecteur.h"
#include "Model.h"
#include "SourceMemoire.h"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> decouper(const std::string& octets, std::size_t pas) {
    SourceMemoire source(octets, pas);
    std::vector<std::string> mots;
    const ResultatLecture r = decouperMots(source, [&](std::string& mot) { mots.push_back(mot); });
    EXPECT_EQ(r.echec, Echec::aucun);
    EXPECT_EQ(r.compte, static_cast<std::int64_t>(mots.size()));
    return mots;
}

struct CasDecoupage {
    const char* nom;
    std::string octets;
    std::vector<std::string> mots;

    friend void PrintTo(const CasDecoupage& c, std::ostream* os) { *os << c.nom; }
};

class Decoupage : public testing::TestWithParam<CasDecoupage> {};

TEST_P(Decoupage, DonneLesMotsSeparesParDesEspaces) {
    for (const std::size_t pas : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
        EXPECT_EQ(decouper(GetParam().octets, pas), GetParam().mots) << "pas " << pas;
    }
}

using V = std::vector<std::string>;
INSTANTIATE_TEST_SUITE_P(
    Formes, Decoupage,
    testing::Values(CasDecoupage{"vide", "", V{}}, CasDecoupage{"espaces", "     ", V{}},
                    CasDecoupage{"espacesMultiples", " CHAT  TACH ", V{"CHAT", "TACH"}},
                    CasDecoupage{"unSeulOctet", "A", V{"A"}},
                    CasDecoupage{"dernierOctetGarde", "CHAT TACH", V{"CHAT", "TACH"}},
                    CasDecoupage{"sautDeLigneFinal", "CHAT\r\n", V{"CHAT\r\n"}},
                    CasDecoupage{"unMotParLigne", "CHAT\nTACH\n", V{"CHAT\nTACH\n"}},
                    CasDecoupage{"tabulation", "A\tB C", V{"A\tB", "C"}},
                    CasDecoupage{"octetNul", std::string("A\0B C", 5),
                                 V{std::string("A\0B", 3), "C"}},
                    CasDecoupage{"ctrlZAuMilieu",
                                 "AB CD\x1A"
                                 "EF GH",
                                 V{"AB", "CD"}},
                    CasDecoupage{"ctrlZApresEspace", "AB \x1A CD", V{"AB"}},
                    CasDecoupage{"ctrlZEnTete",
                                 "\x1A"
                                 "AB",
                                 V{}},
                    CasDecoupage{"accents",
                                 "\xC9T\xC9 \x9C"
                                 "UF",
                                 V{"\xC9T\xC9", "\x9C"
                                                "UF"}}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Chargement, RangeChaqueMotEtLeSignaleApresCoup) {
    TabListes table;
    initListes(table);
    SourceMemoire source(" CHAT  TACH NICHE ", 4);
    int signales = 0;
    const ResultatLecture r = chargerMots(source, table, [&] { ++signales; });
    EXPECT_EQ(r.compte, 3);
    EXPECT_EQ(signales, 3);
    EXPECT_EQ(table[11262]->texte, "1");
    EXPECT_EQ(verifierMot("NICHE", "CEHIN", numeroCase("CEHIN"), 0, "", table), codeMotValable);
}

TEST(Chargement, UneErreurDeLectureGardeLesMotsDejaRanges) {
    TabListes table;
    initListes(table);
    SourceMemoire source("CHAT TACH NICH", 5, EIO);
    const ResultatLecture r = chargerMots(source, table);
    EXPECT_EQ(r.echec, Echec::lecture);
    EXPECT_EQ(r.cause, std::errc::io_error);
    EXPECT_EQ(r.compte, 2);
    EXPECT_EQ(table[11262]->texte, "1");
    EXPECT_EQ(table[numeroCase("CHIN")]->texte, "0"); // the word cut short is not filed
}

class Fichier : public testing::Test {
protected:
    Fichier() {
        char modele[] = "/tmp/tarvello-lecteur-XXXXXX";
        dossier = mkdtemp(modele);
    }
    ~Fichier() override { std::filesystem::remove_all(dossier); }

    std::filesystem::path ecrire(const std::string& nom, const std::string& octets) {
        const auto chemin = dossier / nom;
        std::ofstream(chemin, std::ios::binary) << octets;
        return chemin;
    }

    std::filesystem::path dossier;
    TabListes table;
};

TEST_F(Fichier, LitToutLeFichierParBlocs) {
    initListes(table);
    std::string octets;
    for (int i = 0; i < 100000; ++i) {
        octets += i % 2 == 0 ? "CHAT " : "NICHE ";
    }
    const ResultatLecture r = chargerFichier(ecrire("liste.txt", octets), table);
    EXPECT_EQ(r.echec, Echec::aucun);
    EXPECT_EQ(r.compte, 100000);
    EXPECT_EQ(table[11262]->texte, "1");
}

TEST_F(Fichier, UnMotSansEspaceDeHuitMioEstUnSeulMot) {
    initListes(table);
    const std::string octets(8u << 20, 'Z');
    const ResultatLecture r = chargerFichier(ecrire("bloc.txt", octets), table);
    EXPECT_EQ(r.compte, 1);
    EXPECT_EQ(verifierMot(octets, octets, numeroCase(octets), 0, "", table), codeMotValable);
}

TEST_F(Fichier, UnFichierAbsentEchoueALOuverture) {
    initListes(table);
    const ResultatLecture r = chargerFichier(dossier / "absent.txt", table);
    EXPECT_EQ(r.echec, Echec::ouverture);
    EXPECT_EQ(r.cause, std::errc::no_such_file_or_directory);
    EXPECT_EQ(r.compte, 0);
}

} // namespace
