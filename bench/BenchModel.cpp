// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading and playing, each timed against what it cannot beat: reading and splitting
// the same file with the game's reader (or copying the same bytes), measured in the
// same run; loads also against a plain anagram indexer of standard containers.
#include "Fichiers.h"
#include "Hasard.h"
#include "Lecteur.h"
#include "ListeGeneree.h"
#include "Model.h"
#include "Pages.h"
#include "PlancherMemoire.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <memory>
#include <random>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;

double secondesDepuis(Horloge::time_point debut) {
    return std::chrono::duration<double>(Horloge::now() - debut).count();
}

// Bytes taken at this moment: from the allocator, chunk headers and padding included,
// and in zones straight from the system.
std::size_t octetsAlloues() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd + octetsDesZones();
}

// Reading the file and splitting it into words, with nothing filed.
double plancherLecture(const std::filesystem::path& chemin, int fois = 1) {
    const auto debut = Horloge::now();
    std::vector<std::string> mots;
    for (int i = 0; i < fois; ++i) {
        decouperFichier(chemin, [&](std::string& mot) { mots.push_back(mot); });
    }
    benchmark::DoNotOptimize(mots.data());
    return secondesDepuis(debut);
}

// The reference a load is held to besides its floor: a plain anagram indexer on one
// thread, as a careful programmer would write one with the standard library and nothing
// of the game's code. The whole file is read at once, with one read of its size, and
// kept; a copy of it has each word's letters sorted in place, so that a key is a view
// of that copy and a word a view of the file, with no string made for either; words
// are split at spaces with memchr, and filed in a std::unordered_map of word vectors
// hashed with std::hash<std::string_view>, reserved for a key every ten bytes.
double indexeurSimple(const std::filesystem::path& chemin) {
    const auto debut = Horloge::now();
    std::string octets;
    if (const int fd = open(chemin.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        struct stat etat {};
        if (fstat(fd, &etat) == 0) {
            octets.resize(static_cast<std::size_t>(etat.st_size));
            std::size_t lus = 0;
            for (ssize_t n = 1; lus < octets.size() && n > 0; lus += static_cast<std::size_t>(n)) {
                n = read(fd, octets.data() + lus, octets.size() - lus);
                if (n < 0) {
                    n = 0;
                }
            }
            octets.resize(lus);
        }
        close(fd);
    }
    octets.resize(std::min(octets.size(), octets.find('\x1A')));
    std::string cles = octets;
    std::unordered_map<std::string_view, std::vector<std::string_view>> index;
    index.reserve(octets.size() / 10);
    const char* const base = octets.data();
    const char* p = base;
    const char* const fin = p + octets.size();
    while (p < fin) {
        const auto* espace = static_cast<const char*>(std::memchr(p, ' ', fin - p));
        const char* q = espace != nullptr ? espace : fin;
        if (q != p) {
            const auto longueur = static_cast<std::size_t>(q - p);
            auto* cle = reinterpret_cast<unsigned char*>(cles.data() + (p - base));
            std::sort(cle, cle + longueur);
            index[std::string_view(reinterpret_cast<const char*>(cle), longueur)].push_back(
                std::string_view(p, longueur));
        }
        p = q + 1;
    }
    benchmark::DoNotOptimize(index.size());
    return secondesDepuis(debut);
}

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The median of the ratios taken in a run, with the least and the greatest.
void rapporter(benchmark::State& state, const std::vector<double>& rapports,
               const std::string& contre = {}) {
    const std::string nom = contre.empty() ? "rapport" : "rapport_" + contre;
    state.counters[nom] = mediane(rapports);
    state.counters[nom + "_min"] = *std::min_element(rapports.begin(), rapports.end());
    state.counters[nom + "_max"] = *std::max_element(rapports.begin(), rapports.end());
}

std::unique_ptr<TabListes> tableVide() {
    auto table = std::make_unique<TabListes>();
    initListes(*table);
    return table;
}

void BM_ChargerDictionnaire(benchmark::State& state) {
    const Dictionnaire& d = dictionnaire();
    std::vector<double> planchers;
    std::vector<double> rapports;
    std::vector<double> indexeurs;
    std::vector<double> rapportsIndexeur;
    double octetsParMot = 0;
    std::int64_t mots = 0;
    for (auto _ : state) {
        const std::size_t avant = octetsAlloues();
        auto table = tableVide();
        const auto debut = Horloge::now();
        mots = chargerFichier(d.chemin, *table).compte;
        const double s = secondesDepuis(debut);
        octetsParMot = static_cast<double>(octetsAlloues() - avant) / static_cast<double>(mots);
        state.SetIterationTime(s);
        planchers.push_back(plancherLecture(d.chemin));
        rapports.push_back(s / planchers.back());
        indexeurs.push_back(indexeurSimple(d.chemin));
        rapportsIndexeur.push_back(s / indexeurs.back());
    }
    state.SetLabel(d.origine);
    state.counters["mots"] = static_cast<double>(mots);
    state.counters["plancher_ms"] = 1000 * mediane(planchers);
    state.counters["indexeur_ms"] = 1000 * mediane(indexeurs);
    rapporter(state, rapports);
    rapporter(state, rapportsIndexeur, "indexeur");
    state.counters["octets_par_mot"] = octetsParMot;
}
BENCHMARK(BM_ChargerDictionnaire)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ChargerMotHuitMio(benchmark::State& state) {
    std::mt19937 g(3);
    std::string octets(8u << 20, 'A');
    for (char& c : octets) {
        c = static_cast<char>('A' + g() % 26);
    }
    const FichierTemporaire fichier("mot-huit-mio", octets);
    std::string copie(octets.size(), '\0');
    double charge = 0;
    double sol = 0;
    for (auto _ : state) {
        auto table = tableVide();
        auto debut = Horloge::now();
        chargerFichier(fichier.chemin(), *table);
        const double s = secondesDepuis(debut);
        state.SetIterationTime(s);
        charge += s;
        debut = Horloge::now();
        std::memcpy(copie.data(), octets.data(), octets.size());
        benchmark::DoNotOptimize(copie.data());
        sol += secondesDepuis(debut);
    }
    state.counters["plancher_ms"] = 1000 * sol / static_cast<double>(state.iterations());
    state.counters["rapport"] = charge / sol;
}
BENCHMARK(BM_ChargerMotHuitMio)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every key's word chain grows to ten words: the time should grow with the words, not
// with the chains.
void BM_ChargerDixFois(benchmark::State& state) {
    const Dictionnaire& d = dictionnaire();
    constexpr int fois = 10;
    double charge = 0;
    double premiere = 0;
    double sol = 0;
    for (auto _ : state) {
        auto table = tableVide();
        const auto debut = Horloge::now();
        chargerFichier(d.chemin, *table);
        premiere += secondesDepuis(debut);
        for (int i = 1; i < fois; ++i) {
            chargerFichier(d.chemin, *table);
        }
        const double s = secondesDepuis(debut);
        state.SetIterationTime(s);
        charge += s;
        sol += plancherLecture(d.chemin, fois);
    }
    state.SetLabel(d.origine);
    state.counters["plancher_ms"] = 1000 * sol / static_cast<double>(state.iterations());
    state.counters["rapport"] = charge / sol;
    state.counters["dix_sur_une"] = charge / premiere;
}
BENCHMARK(BM_ChargerDixFois)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// One check and one draw, as the game control makes them, on a loaded dictionary: the
// words typed are words of the list, the letters shown, and words that are not in it.
void BM_Tour(benchmark::State& state) {
    const Dictionnaire& d = dictionnaire();
    auto table = tableVide();
    std::vector<std::string> saisies;
    std::mt19937 g(5);
    decouperFichier(d.chemin, [&](std::string& mot) {
        if (g() % 64 == 0) {
            saisies.push_back(mot);
            saisies.push_back(mot + "Z");
        }
    });
    chargerFichier(d.chemin, *table);
    std::shuffle(saisies.begin(), saisies.end(), g);
    std::string lettres;
    tirerLettres(hasard().tirage(nbCases), *table, lettres);
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& mot = i % 3 == 0 ? lettres : saisies[i % saisies.size()];
        ++i;
        std::string cle = mot;
        trierLettres(cle);
        benchmark::DoNotOptimize(
            verifierMot(mot, cle, numeroCase(cle), numeroCase(lettres), lettres, *table));
        tirerLettres(hasard().tirage(nbCases), *table, lettres);
    }
    state.SetLabel(d.origine);
}
BENCHMARK(BM_Tour)->Unit(benchmark::kMicrosecond);

struct CoutParMot {
    double secondes;
    double octets; // kept by the table, from its empty state
};

// What a word filed from a file of n words costs.
CoutParMot coutParMot(const FichierTemporaire& fichier, std::size_t n) {
    const std::size_t avant = octetsAlloues();
    auto table = tableVide();
    const auto debut = Horloge::now();
    chargerFichier(fichier.chemin(), *table);
    const double secondes = secondesDepuis(debut);
    const double octets = static_cast<double>(octetsAlloues() - avant);
    return {secondes / static_cast<double>(n), octets / static_cast<double>(n)};
}

// The cost of a word must not grow with the list: lists of 8 and 32 times the
// dictionary's size against one of its size, all of distinct words, taken in turns.
// Beside it, in the same run, how the same growth changes what a word costs the plain
// indexer, and the memory's floor with one line at random a word and with three.
void BM_CoutParMotSelonLaTaille(benchmark::State& state) {
    constexpr std::size_t base = 341582;
    const auto fois = static_cast<std::size_t>(state.range(0));
    const std::string motsPetite = motsDistincts(base);
    const std::string motsGrande = motsDistincts(base * fois, 2);
    const FichierTemporaire petite("un-fois", motsPetite);
    const FichierTemporaire grande("n-fois", motsGrande);
    std::vector<double> rapports;
    std::vector<double> indexeur;
    std::vector<double> uneLigne;
    std::vector<double> troisLignes;
    for (auto _ : state) {
        const CoutParMot unFois = coutParMot(petite, base);
        const CoutParMot nFois = coutParMot(grande, base * fois);
        state.SetIterationTime(nFois.secondes * static_cast<double>(base * fois));
        rapports.push_back(nFois.secondes / unFois.secondes);
        state.counters["ns_par_mot"] = 1e9 * nFois.secondes;
        state.counters["octets_par_mot_1x"] = unFois.octets;
        state.counters["octets_par_mot"] = nFois.octets;
        indexeur.push_back(indexeurSimple(grande.chemin()) / static_cast<double>(fois) /
                           indexeurSimple(petite.chemin()));
        for (auto [lignes, v] : {std::pair{1, &uneLigne}, std::pair{3, &troisLignes}}) {
            const double un = plancherMemoire(motsPetite, lignes);
            v->push_back(plancherMemoire(motsGrande, lignes) / un);
        }
    }
    rapporter(state, rapports);
    rapporter(state, indexeur, "indexeur");
    rapporter(state, uneLigne, "plancher1");
    rapporter(state, troisLignes, "plancher3");
}
BENCHMARK(BM_CoutParMotSelonLaTaille)
    ->Arg(8)
    ->Arg(32)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// A list whose keys were all made to fall in one bucket, against as many ordinary keys
// of the same length (rapport), and against as many distinct words shaped like the
// dictionary's, which share keys and are often shorter (rapport_mots).
void BM_ClesDansUneCase(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const FichierTemporaire visee("visee", clesDansUneCase(n, 11262));
    const FichierTemporaire ordinaire("ordinaire", clesOrdinaires(n, 3));
    const FichierTemporaire mots("mots", motsDistincts(n, 3));
    std::vector<double> rapports;
    std::vector<double> rapportsMots;
    for (auto _ : state) {
        const double s = coutParMot(visee, n).secondes;
        state.SetIterationTime(s * static_cast<double>(n));
        rapports.push_back(s / coutParMot(ordinaire, n).secondes);
        rapportsMots.push_back(s / coutParMot(mots, n).secondes);
    }
    rapporter(state, rapports);
    rapporter(state, rapportsMots, "mots");
}
BENCHMARK(BM_ClesDansUneCase)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Words filed one by one after a whole dictionary, against a word of that load: the
// table is at its largest, where a word that misses the caches costs most.
void BM_AjouterMot(benchmark::State& state) {
    const Dictionnaire& d = dictionnaire();
    constexpr std::size_t n = 1000;
    std::vector<std::string> mots;
    for (std::size_t i = 0; i < n; ++i) {
        mots.push_back("AJOUT" + std::to_string(i * 7919 % 100000));
    }
    std::vector<double> rapports;
    double parMot = 0;
    for (auto _ : state) {
        auto table = tableVide();
        auto debut = Horloge::now();
        const double nbLus = static_cast<double>(chargerFichier(d.chemin, *table).compte);
        const double parMotDeCharge = secondesDepuis(debut) / nbLus;
        debut = Horloge::now();
        for (const std::string& mot : mots) {
            rangerMot(mot, *table);
        }
        parMot = secondesDepuis(debut) / static_cast<double>(n);
        state.SetIterationTime(parMot * static_cast<double>(n));
        rapports.push_back(parMot / parMotDeCharge);
    }
    state.SetLabel(d.origine);
    state.counters["ns_par_mot"] = 1e9 * parMot;
    rapporter(state, rapports, "chargement");
}
BENCHMARK(BM_AjouterMot)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(9);

void BM_TrierHuitMio(benchmark::State& state) {
    std::mt19937 g(3);
    std::string octets(8u << 20, '\0');
    for (char& c : octets) {
        c = static_cast<char>(g());
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::string s = octets;
        state.ResumeTiming();
        trierLettres(s);
        benchmark::DoNotOptimize(s.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * octets.size()));
}
BENCHMARK(BM_TrierHuitMio)->Unit(benchmark::kMillisecond);

// The load a player waits for is the first of a fresh process, whose heap is still to
// be grown page by page; so is its floor. Each is timed in a process of its own,
// started from this program.
double dansUnProcessusNeuf(const char* quoi, const std::filesystem::path& chemin) {
    int tube[2];
    if (pipe(tube) != 0) {
        return 0;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, tube[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, tube[0]);
    std::string cheminTexte = chemin.string();
    std::string programme = "bench_model";
    std::string option = "--processus-neuf";
    std::string quoiTexte = quoi;
    char* arguments[] = {programme.data(), option.data(), quoiTexte.data(), cheminTexte.data(),
                         nullptr};
    pid_t enfant = 0;
    const int lance = posix_spawn(&enfant, "/proc/self/exe", &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(tube[1]);
    char texte[64] = {};
    const ssize_t lus = lance == 0 ? read(tube[0], texte, sizeof texte - 1) : -1;
    close(tube[0]);
    if (lance == 0) {
        waitpid(enfant, nullptr, 0);
    }
    return lus > 0 ? std::strtod(texte, nullptr) : 0;
}

int processusNeuf(const std::string& quoi, const char* chemin) {
    double secondes = 0;
    if (quoi.starts_with("anagrammes:")) {
        // A whole query, as a command-line tool would answer it: load, look up, print.
        auto table = tableVide();
        chargerFichier(chemin, *table);
        std::string cle = quoi.substr(quoi.find(':') + 1);
        trierLettres(cle);
        if (const Liste* k = table->chercherCle(numeroCase(cle), cle)) {
            for (const Liste* w = k->mots; w != nullptr; w = w->mots) {
                const std::string_view mot = w->texte;
                std::printf("%.*s\n", static_cast<int>(mot.size()), mot.data());
            }
        }
        return 0;
    }
    if (quoi == "plancher") {
        secondes = plancherLecture(chemin);
    } else if (quoi == "indexeur") {
        secondes = indexeurSimple(chemin);
    } else {
        // The table exists before the player's first load: the game makes it at start.
        auto table = tableVide();
        const auto debut = Horloge::now();
        chargerFichier(chemin, *table);
        secondes = secondesDepuis(debut);
    }
    std::printf("%.9f\n", secondes);
    return 0;
}

void BM_PremierChargementDictionnaire(benchmark::State& state) {
    const Dictionnaire& d = dictionnaire();
    std::vector<double> charges;
    std::vector<double> planchers;
    std::vector<double> indexeurs;
    std::vector<double> rapports;
    std::vector<double> rapportsIndexeur;
    for (auto _ : state) {
        // Taken in turns, so that all meet the machine in the same mood.
        planchers.push_back(dansUnProcessusNeuf("plancher", d.chemin));
        indexeurs.push_back(dansUnProcessusNeuf("indexeur", d.chemin));
        charges.push_back(dansUnProcessusNeuf("chargement", d.chemin));
        state.SetIterationTime(charges.back());
        rapports.push_back(charges.back() / planchers.back());
        rapportsIndexeur.push_back(charges.back() / indexeurs.back());
    }
    state.SetLabel(d.origine);
    state.counters["plancher_ms"] = 1000 * mediane(planchers);
    state.counters["indexeur_ms"] = 1000 * mediane(indexeurs);
    rapporter(state, rapports);
    rapporter(state, rapportsIndexeur, "indexeur");
}
BENCHMARK(BM_PremierChargementDictionnaire)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

// The seconds a whole process takes, from its start to its end.
double dureeDUnProcessus(std::vector<std::string> arguments) {
    std::vector<char*> pointeurs;
    for (std::string& a : arguments) {
        pointeurs.push_back(a.data());
    }
    pointeurs.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto debut = Horloge::now();
    pid_t enfant = 0;
    const int lance =
        posix_spawn(&enfant, pointeurs[0], &actions, nullptr, pointeurs.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (lance != 0) {
        return 0;
    }
    waitpid(enfant, nullptr, 0);
    return secondesDepuis(debut);
}

// Debian's an answers the same query by scanning wfrench: a whole process of ours that
// loads the list and looks the letters up, against a whole run of it.
void BM_ContreAn(benchmark::State& state) {
    const Dictionnaire& d = dictionnaire();
    const char* an = "/usr/games/an";
    if (!std::filesystem::exists(an) || !std::filesystem::exists("/usr/share/dict/french") ||
        std::string(d.origine) != "wfrench") {
        state.SkipWithError("needs Debian's an and wfrench");
        return;
    }
    std::vector<double> rapports;
    for (auto _ : state) {
        const double lui =
            dureeDUnProcessus({an, "-l", "1", "-d", "/usr/share/dict/french", "niche"});
        const double nous = dureeDUnProcessus(
            {"/proc/self/exe", "--processus-neuf", "anagrammes:NICHE", d.chemin.string()});
        state.SetIterationTime(nous);
        rapports.push_back(nous / lui);
    }
    rapporter(state, rapports);
}
BENCHMARK(BM_ContreAn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--processus-neuf") {
        return processusNeuf(argv[2], argv[3]);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
