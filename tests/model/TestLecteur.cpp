// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Cles.h"
#include "Lecteur.h"
#include "Memoire.h"
#include "Model.h"
#include "SourceMemoire.h"
#include "Zone.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <set>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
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
    EXPECT_EQ(verifierMot("NICHE", "CEHIN", numeroCase("CEHIN"), 0, "", table),
              Verdict::motValable);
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

// A load sorts, numbers and hashes a key in one pass over its word, and a word typed in
// the game is looked up through the general ones: both must agree at every length, the
// short keys held in a register and the long ones alike, whatever the bytes.
TEST(Chargement, ChaqueLongueurDeCleSeRetrouveDansSaCase) {
    std::mt19937 g(11);
    std::vector<std::string> mots;
    for (std::size_t longueur = 1; longueur <= 24; ++longueur) {
        for (int n = 0; n < 20; ++n) {
            std::string mot(longueur, '\0');
            for (char& c : mot) {
                do {
                    c = static_cast<char>(g());
                } while (c == ' ' || c == '\x1A');
            }
            mots.push_back(mot);
            std::shuffle(mot.begin(), mot.end(), g);
            mots.push_back(mot); // an anagram, or the same word: the key is found either way
        }
    }
    std::string liste;
    for (const std::string& mot : mots) {
        liste += mot + " ";
    }
    TabListes table;
    initListes(table);
    SourceMemoire source(liste, 1000);
    ASSERT_EQ(chargerMots(source, table).compte, static_cast<std::int64_t>(mots.size()));
    std::size_t nbCles = 0;
    for (std::size_t i = 0; i < TabListes::taille; ++i) {
        nbCles += table.nbCles(i);
    }
    std::set<std::string> cles;
    for (std::size_t m = 0; m < mots.size(); ++m) {
        std::string cle = mots[m];
        trierLettres(cle);
        cles.insert(cle);
        const std::size_t numero = numeroCase(cle);
        const Liste* k = table.chercherCle(numero, cle);
        ASSERT_NE(k, nullptr) << mots[m].size() << " bytes";
        bool trouve = false;
        for (const Liste* w = k->mots; w != nullptr && !trouve; w = w->mots) {
            trouve = w->texte == mots[m];
        }
        EXPECT_TRUE(trouve) << mots[m].size() << " bytes";
    }
    EXPECT_EQ(nbCles, cles.size()) << "a key filed twice";
}

// A load counts its keys into the heads only once it ends: they must still follow, in
// filing order, those that an earlier load or a single word put in the same bucket,
// and be counted with them, whether the load holds a few keys or many.
TEST(Chargement, PoursuitLesChainesQueLaTableTenaitDeja) {
    const int numero = premiereSuiteDeCases({5});
    const std::vector<std::string>& c = clesDeCase(numero);
    for (const std::size_t nbAutres : {0, 6000}) {
        // Keys of other buckets, many or none.
        std::string autres;
        std::size_t n = 0;
        for (const auto& [autre, cles] : clesParCase()) {
            for (std::size_t k = 0; autre != numero && k < cles.size() && n < nbAutres; ++k, ++n) {
                autres += cles[k] + " ";
            }
        }
        TabListes table;
        initListes(table);
        rangerMot(c[0], table);
        SourceMemoire premiere(autres + c[1] + " " + c[2] + " " + c[0], 3);
        chargerMots(premiere, table);
        SourceMemoire seconde(c[3] + " " + autres + c[1] + " " + c[4], 3);
        chargerMots(seconde, table);
        std::vector<std::string> cles;
        const Liste* k = table[static_cast<std::size_t>(numero)]->suivant;
        for (; k != nullptr; k = k->suivant) {
            cles.push_back(k->texte.str());
            EXPECT_EQ(table.chercherCle(static_cast<std::size_t>(numero), k->texte), k);
        }
        EXPECT_EQ(cles, (std::vector<std::string>(c.begin(), c.begin() + 5))) << nbAutres;
        EXPECT_EQ(table[static_cast<std::size_t>(numero)]->texte, "5");
        EXPECT_EQ(table.nbCles(static_cast<std::size_t>(numero)), 5u);
        const Liste* c1 = table.chercherCle(static_cast<std::size_t>(numero), c[1]);
        ASSERT_NE(c1, nullptr);
        ASSERT_NE(c1->mots, nullptr);
        EXPECT_EQ(c1->mots->texte, c[1]);
        ASSERT_NE(c1->mots->mots, nullptr);
        EXPECT_EQ(c1->mots->mots->mots, nullptr); // the same word twice, once from each load
    }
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
    EXPECT_EQ(verifierMot(octets, octets, numeroCase(octets), 0, "", table), Verdict::motValable);
}

// Only a regular file is a list. What is not there, or is a folder, is missing; a pipe,
// a device or a socket is said to be what it is. At once: nothing waits for a writer.
TEST_F(Fichier, CeQuiNEstPasUnFichierOrdinaireNEstPasUneListe) {
    initListes(table);
    std::filesystem::create_directory(dossier / "dossier.txt");
    ASSERT_EQ(mkfifo((dossier / "tube.txt").c_str(), 0600), 0);
    ecrire("liste", "CHAT");
    std::filesystem::create_symlink("/dev/zero", dossier / "zero.txt");
    const int prise = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(prise, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const std::string cheminPrise = (dossier / "prise.txt").string();
    ASSERT_LT(cheminPrise.size(), sizeof adresse.sun_path);
    cheminPrise.copy(adresse.sun_path, cheminPrise.size());
    ASSERT_EQ(bind(prise, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse), 0);
    const struct {
        std::filesystem::path chemin;
        Echec echec;
        std::error_code cause;
    } cas[] = {
        {dossier / "absent.txt", Echec::absent,
         std::make_error_code(std::errc::no_such_file_or_directory)},
        {dossier / "dossier.txt", Echec::absent,
         std::make_error_code(std::errc::no_such_file_or_directory)},
        {dossier / "liste/sous.txt", Echec::absent,
         std::make_error_code(std::errc::not_a_directory)},
        {dossier / "tube.txt", Echec::ouverture, PasUneListe::tube},
        {dossier / "zero.txt", Echec::ouverture, PasUneListe::peripherique},
        {"/dev/null", Echec::ouverture, PasUneListe::peripherique},
        // No open succeeds on a socket: it is told by its name.
        {dossier / "prise.txt", Echec::ouverture, PasUneListe::prise},
    };
    for (const auto& [chemin, echec, cause] : cas) {
        const ResultatLecture r = chargerFichier(chemin, table);
        EXPECT_EQ(r.echec, echec) << chemin;
        EXPECT_EQ(r.cause, cause) << chemin << ": " << r.cause.message();
        EXPECT_EQ(r.compte, 0) << chemin;
    }
    close(prise);
}

TEST_F(Fichier, UnCheminPlusLongQueLeSystemeNeLePrendSeCharge) {
    initListes(table);
    // Made and removed one folder at a time, as the system takes no name that long.
    const auto ici = std::filesystem::current_path();
    const std::string nom(200, 'd');
    std::filesystem::current_path(dossier);
    std::filesystem::path chemin = dossier;
    int profondeur = 0;
    for (; chemin.native().size() < 2 * PATH_MAX; ++profondeur) {
        std::filesystem::create_directory(nom);
        std::filesystem::current_path(nom);
        chemin /= nom;
    }
    std::ofstream("liste.txt", std::ios::binary) << "CHAT TACH";
    std::filesystem::current_path(ici);

    const ResultatLecture r = chargerFichier(chemin / "liste.txt", table);
    EXPECT_EQ(r.echec, Echec::aucun) << r.cause.message();
    EXPECT_EQ(r.compte, 2);

    std::filesystem::current_path(dossier);
    for (int i = 0; i < profondeur; ++i) {
        std::filesystem::current_path(nom);
    }
    std::filesystem::remove("liste.txt");
    for (int i = 0; i < profondeur; ++i) {
        std::filesystem::current_path("..");
        std::filesystem::remove(nom);
    }
    std::filesystem::current_path(ici);
}

TEST_F(Fichier, UneLectureQuiAttendraitEchoueAuLieuDAttendre) {
    initListes(table);
    int tube[2];
    ASSERT_EQ(pipe2(tube, O_NONBLOCK | O_CLOEXEC), 0);
    ASSERT_EQ(write(tube[1], "CHAT TACH ", 10), 10);
    const std::unique_ptr<SourceOctets> source = sourceDuDescripteur(tube[0]);
    const ResultatLecture r = chargerMots(*source, table); // the writer stays open
    close(tube[1]);
    EXPECT_EQ(r.echec, Echec::lecture);
    EXPECT_EQ(r.cause, std::errc::resource_unavailable_try_again);
    EXPECT_EQ(r.compte, 2);
}

TEST_F(Fichier, UnFichierPlusGrandQueLeBudgetEstRefuseSansEtreLu) {
    initListes(table);
    const auto chemin = ecrire("creux.txt", "CHAT ");
    std::filesystem::resize_file(chemin, std::uintmax_t{100} << 30); // sparse: no disk used
    const ResultatLecture r = chargerFichier(chemin, table, {}, std::size_t{1} << 30);
    EXPECT_EQ(r.echec, Echec::tropGrand);
    EXPECT_EQ(r.compte, 0);
    EXPECT_EQ(table.nbListes(), TabListes::taille);
}

// Without a budget, the size a file announces alone sized the index: a sparse file of
// 100 GiB asked for one of some 150 GB, and the load threw where it owes a result.
TEST_F(Fichier, UnFichierTropGrandPourLaMemoireEstRefuseSansBudget) {
    initListes(table);
    ASSERT_EQ(chargerFichier(ecrire("l.txt", "CHAT NICHE"), table).echec, Echec::aucun);
    const std::size_t avant = table.nbListes();
    const auto chemin = ecrire("creux.txt", "CHAT ");
    std::filesystem::resize_file(chemin, std::uintmax_t{100} << 30); // sparse: no disk used
    ResultatLecture r;
    ASSERT_NO_THROW(r = chargerFichier(chemin, table));
    EXPECT_EQ(r.echec, Echec::tropGrand);
    EXPECT_EQ(r.compte, 0);
    EXPECT_EQ(table.nbListes(), avant) << "words filed before were lost";
    EXPECT_EQ(verifierMot("NICHE", "CEHIN", numeroCase("CEHIN"), 0, "", table),
              Verdict::motValable);
}

// A source of words without end, as some files of /proc are.
class SansFin : public SourceOctets {
public:
    std::size_t lire(char* tampon, std::size_t taille, std::error_code&) override {
        for (std::size_t i = 0; i < taille; ++i) {
            tampon[i] = i % 2 == 0 ? static_cast<char>('A' + (n++ % 26)) : ' ';
        }
        return taille;
    }

private:
    std::size_t n = 0;
};

TEST_F(Fichier, UneListeSansFinSArreteAuBudgetEnGardantSesMots) {
    initListes(table);
    SansFin source;
    constexpr std::size_t budget = 8u << 20;
    const std::size_t avant = table.octetsEnUsage();
    const ResultatLecture r = chargerMots(source, table, {}, budget);
    EXPECT_EQ(r.echec, Echec::tropGrand);
    EXPECT_GT(r.compte, 1000);
    // Past the budget by no more than the block of records or the index taken last.
    EXPECT_LE(table.octetsEnUsage() - avant, budget + Zone::grandePage);
    EXPECT_EQ(verifierMot("A", "A", numeroCase("A"), 0, "", table), Verdict::motValable);
}

// Large words wait in numbers to be filed: the budget counts them, so that a load of
// them grows the table by its budget and one word at the most.
TEST_F(Fichier, DesMotsLargesEnAttenteComptentDansLeBudget) {
    initListes(table);
    constexpr std::size_t longueur = 300'000;
    std::string liste;
    for (int i = 0; i < 40; ++i) {
        liste += std::string(longueur, static_cast<char>('A' + i % 26)) + std::to_string(i) + ' ';
    }
    SourceMemoire source(liste, 1u << 16);
    constexpr std::size_t budget = std::size_t{13} << 20;
    const std::size_t avant = table.octetsEnUsage();
    const ResultatLecture r = chargerMots(source, table, {}, budget);
    EXPECT_EQ(r.echec, Echec::tropGrand);
    EXPECT_GT(r.compte, 10);
    const std::size_t unMot = 2 * (longueur + 16);
    EXPECT_LE(table.octetsEnUsage() - avant, budget + unMot + Zone::grandePage);
}

struct CasMeminfo {
    const char* nom;
    std::string texte;
    std::optional<std::uint64_t> octets; // as many as a size_t holds at most
};

// What the budget starts from. A 32-bit game on a machine with more than 4 GiB free
// counts them as all it can use, not as what is left of them past 4 GiB.
TEST(Meminfo, DonneLaMemoireDisponibleEnOctets) {
    constexpr const char* debut = "MemTotal:       16310880 kB\nMemFree:         1197352 kB\n";
    const CasMeminfo cas[] = {
        {"habituel", std::string(debut) + "MemAvailable:    9012340 kB\nBuffers: 1 kB\n",
         std::uint64_t{9012340} * 1024},
        {"derniereLigneSansFin", std::string(debut) + "MemAvailable: 12", 12 * 1024},
        {"absente", debut, std::nullopt},
        {"sansNombre", std::string(debut) + "MemAvailable:  kB\n", std::nullopt},
        {"premiereLigneSeule", "MemAvailable: 5 kB\n", std::nullopt},
        {"plusDe4Gio", std::string(debut) + "MemAvailable: 5242880 kB\n", std::uint64_t{5} << 30},
        {"nombreSansFin", std::string(debut) + "MemAvailable: 99999999999999999999999999 kB\n",
         UINT64_MAX},
    };
    for (const CasMeminfo& c : cas) {
        std::optional<std::size_t> attendue;
        if (c.octets) {
            attendue = static_cast<std::size_t>(std::min<std::uint64_t>(*c.octets, SIZE_MAX));
        }
        EXPECT_EQ(memoireDisponible(c.texte), attendue) << c.nom;
    }
}

#if !defined(__SANITIZE_ADDRESS__)
// Loads into a new table in a child process whose address space is capped at plafond
// bytes, or at what it uses and plus bytes when plafond is 0; bien(r, budget) says whether the
// load went as it should, from what it gave and the budget it had.
void chargerSousUnPlafond(rlim_t plafond, std::size_t plus,
                          const std::function<ResultatLecture(TabListes&, std::size_t)>& charger,
                          const std::function<bool(const ResultatLecture&, std::size_t)>& bien) {
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        if (plafond == 0) {
            std::ifstream statm("/proc/self/statm");
            std::size_t pages = 0;
            statm >> pages;
            plafond = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + plus;
        }
        const struct rlimit limite = {plafond, plafond};
        bool bon = setrlimit(RLIMIT_AS, &limite) == 0;
        const std::size_t budget = budgetDeChargement();
        TabListes grande;
        initListes(grande);
        try {
            bon = bon && bien(charger(grande, budget), budget);
        } catch (const std::bad_alloc&) {
            bon = false;
        }
        _exit(bon ? 0 : 1);
    }
    int etat = 0;
    ASSERT_EQ(waitpid(enfant, &etat, 0), enfant);
    EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << "status " << etat;
}
#endif

// A word costs its bytes as word and as key: one of more than a third of the budget
// is not read whole, though the file is within it.
// In a child process, whose address space is capped as a player's could be: the budget
// taken from what is left under the cap stops a list without end in time.
TEST_F(Fichier, SousUneLimiteDeMemoireLeBudgetArreteLaListeSansFin) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any cap leaves";
#else
    constexpr rlim_t plafond = rlim_t{1} << 30;
    chargerSousUnPlafond(
        plafond, 0,
        [](TabListes& grande, std::size_t budget) {
            SansFin source;
            return chargerMots(source, grande, {}, budget);
        },
        [](const ResultatLecture& r, std::size_t budget) {
            return budget < plafond / 2 && r.echec == Echec::tropGrand && r.compte > 0;
        });
#endif
}

TEST_F(Fichier, UnMotTropGrandPourLeBudgetNeSeLitPas) {
    initListes(table);
    const ResultatLecture r = chargerFichier(
        ecrire("mot.txt", "CHAT " + std::string(3u << 20, 'Z')), table, {}, std::size_t{6} << 20);
    EXPECT_EQ(r.echec, Echec::tropGrand);
    EXPECT_EQ(r.compte, 1); // CHAT, not the word cut short
}

} // namespace

namespace {

// A control group tree, as the kernel mounts it, in a folder of the test's own.
struct CasGroupe {
    const char* nom;
    std::string cgroup; // the text of /proc/self/cgroup
    // Each file of the tree, by its path under the mount point, and what it holds.
    std::vector<std::pair<std::string, std::string>> fichiers;
    std::optional<std::uint64_t> reste;
};

constexpr std::uint64_t mio = 1 << 20;

} // namespace

// A game in a group whose limit is tight: what is left is the least over the group and
// those above it, its inactive file pages counted as free; no limit anywhere gives none.
TEST(GroupeDeControle, DonneCeQuiResteSousLesLimites) {
    const std::string v2 = "0::/user.slice/jeu.scope\n";
    const std::string v1 = "12:pids:/\n4:cpu,memory:/jeu\n0::/\n";
    const auto n = [](std::uint64_t octets) { return std::to_string(octets) + "\n"; };
    const CasGroupe cas[] = {
        {"v2",
         v2,
         {{"user.slice/jeu.scope/memory.max", n(200 * mio)},
          {"user.slice/jeu.scope/memory.current", n(120 * mio)},
          {"user.slice/jeu.scope/memory.stat", "anon 1\ninactive_file " + n(30 * mio)}},
         110 * mio},
        {"v2LeParentPlusSerre",
         v2,
         {{"user.slice/memory.max", n(150 * mio)},
          {"user.slice/memory.current", n(140 * mio)},
          {"user.slice/jeu.scope/memory.max", n(200 * mio)},
          {"user.slice/jeu.scope/memory.current", n(120 * mio)}},
         10 * mio},
        {"v2SansLimite",
         v2,
         {{"user.slice/jeu.scope/memory.max", "max\n"},
          {"user.slice/jeu.scope/memory.current", n(120 * mio)}},
         std::nullopt},
        {"v2Depassee",
         v2,
         {{"user.slice/jeu.scope/memory.max", n(100 * mio)},
          {"user.slice/jeu.scope/memory.current", n(120 * mio)}},
         0},
        {"v2SansFichiers", v2, {}, std::nullopt},
        {"v1",
         v1,
         {{"memory/jeu/memory.limit_in_bytes", n(300 * mio)},
          {"memory/jeu/memory.usage_in_bytes", n(100 * mio)},
          {"memory/jeu/memory.stat", "inactive_file 1\ntotal_inactive_file " + n(50 * mio)}},
         250 * mio},
        {"v1IllimiteeEnGrandNombre",
         v1,
         {{"memory/jeu/memory.limit_in_bytes", "9223372036854771712\n"},
          {"memory/jeu/memory.usage_in_bytes", n(100 * mio)}},
         static_cast<std::uint64_t>(
             std::min<std::uintmax_t>(9223372036854771712u - 100 * mio, SIZE_MAX))},
    };
    for (const CasGroupe& c : cas) {
        const std::filesystem::path racine =
            std::filesystem::path(testing::TempDir()) / ("groupes-" + std::string(c.nom));
        std::filesystem::remove_all(racine);
        std::filesystem::create_directories(racine);
        for (const auto& [chemin, texte] : c.fichiers) {
            std::filesystem::create_directories((racine / chemin).parent_path());
            std::ofstream(racine / chemin) << texte;
        }
        std::optional<std::size_t> attendu;
        if (c.reste) {
            attendu = static_cast<std::size_t>(std::min<std::uint64_t>(*c.reste, SIZE_MAX));
        }
        EXPECT_EQ(resteDansLeGroupe(c.cgroup, racine), attendu) << c.nom;
        std::filesystem::remove_all(racine);
    }
}

// Under an address-space limit that leaves 80 MiB free, a list of the dictionary's size
// loads whole with the budget the game gives it, in a child process capped as a
// player's could be; the window's reserve is all that is set apart.
TEST_F(Fichier, SousUneLimiteQuiLaissePlaceLaListeSeChargeEntiere) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any cap leaves";
#else
    std::string liste;
    constexpr std::int64_t nbMots = 341582;
    for (std::int64_t i = 0; i < nbMots; ++i) {
        liste += "MOTS" + std::to_string(i * 7919 % 1000003) + "ENPLUS ";
    }
    const std::filesystem::path chemin = ecrire("dictionnaire.txt", liste);
    liste = std::string();
    EXPECT_EQ(budgetPour(reserveDeLaFenetre + 32 * mio), 32 * mio);
    EXPECT_EQ(budgetPour(reserveDeLaFenetre + 100 * mio), 66 * mio);
    EXPECT_EQ(budgetPour(reserveDeLaFenetre / 2), 0u);
    chargerSousUnPlafond(
        0, 80 * mio,
        [&chemin](TabListes& grande, std::size_t budget) {
            return chargerFichier(chemin, grande, {}, budget);
        },
        [](const ResultatLecture& r, std::size_t) {
            return r.echec == Echec::aucun && r.compte == nbMots;
        });
#endif
}
