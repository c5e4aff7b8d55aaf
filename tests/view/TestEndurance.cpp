// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A long game: thousands of random checks on a list of ten thousand words, reloaded
// every thousand rounds, with the window's state compared to a plain reckoning of it
// after every check; then thousands of clicks, keys and loads in any order.
#include "AvecLeJeu.h"
#include "AvecPartie.h"
#include "HasardGraine.h"
#include "Reference.h"

#include <QtTest>
#include <random>
#include <unordered_map>
#include <unordered_set>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count, its allocator standing in for malloc's; GCC ships the
// runtime without its header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

std::size_t octetsEnUsage() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

} // namespace

class TestEndurance : public AvecPartie {
    Q_OBJECT

private slots:
    void dixMilleToursRestentCoherents() {
        constexpr int nbMots = 10000;
        constexpr int nbTours = 10000;
        constexpr int toursParChargement = 1000;

        // Few letters and short words, so that many words share their letters.
        std::mt19937 g(23);
        std::vector<std::string> mots;
        Reference reference;
        const auto& parCle = reference.parCle;
        std::string liste;
        for (int i = 0; i < nbMots; ++i) {
            std::string mot;
            for (int n = 3 + static_cast<int>(g() % 5); n > 0; --n) {
                mot += "AEILNORSTU"[g() % 10];
            }
            mots.push_back(mot);
            reference.ranger(mot);
            liste += mot + ' ';
        }
        const std::unordered_set<std::string> dansLaListe(mots.begin(), mots.end());
        const QString chemin = partie->liste("mots.txt", liste);

        HasardGraine hasard(17);
        Tecran& e = *partie->fenetre;
        int chargements = 0;
        std::size_t octetsApresPremier = 0;
        auto charger = [&] {
            partie->charger(chemin);
            ++chargements;
            if (chargements == 1) {
                octetsApresPremier = octetsEnUsage();
            }
            QCOMPARE(e.windowTitle(), charges(nbMots));
            QCOMPARE(dico.nbListes(),
                     TabListes::taille + parCle.size() + std::size_t(chargements) * nbMots);
        };
        auto commencer = [&] {
            QTest::mouseClick(e.B_commencer, Qt::LeftButton);
            QCOMPARE(e.L_Score->texte(), std::string("0"));
            QCOMPARE(e.L_vies->texte(), std::string("3"));
        };
        charger();
        commencer();

        int points = 0;
        int essais = 3;
        for (int tour = 0; tour < nbTours; ++tour) {
            if (tour > 0 && tour % toursParChargement == 0) {
                charger();
            }
            const std::string lettres = e.L_lettresFournies->texte();
            const auto sousLesLettres = parCle.find(lettres);
            QVERIFY2(sousLesLettres != parCle.end(), lettres.c_str());

            // Mostly words of the list, so that a game lasts about 150 rounds: every game
            // over takes a reload before the next game.
            std::string saisie;
            const unsigned de = g() % 100;
            if (de < 49) {
                saisie = mots[g() % mots.size()];
            } else if (de < 98) {
                saisie = sousLesLettres->second[g() % sousLesLettres->second.size()];
            } else if (de == 98) {
                saisie = lettres + "Q";
            }
            e.E_motUtil->fixerTexte(saisie);
            QTest::keyClick(e.E_motUtil, Qt::Key_Return);

            if (!dansLaListe.contains(saisie)) {
                --essais;
            } else {
                points += trie(saisie) == lettres ? 3 : 1;
            }
            QCOMPARE(e.L_Score->texte(), std::to_string(points));
            QCOMPARE(e.L_vies->texte(), std::to_string(essais));
            QCOMPARE(score, points);
            QCOMPARE(vies, essais);
            QCOMPARE(e.B_verifier->isEnabled(), essais > 0);
            if (essais == 0) {
                charger();
                commencer();
                points = 0;
                essais = 3;
            }
        }
        // What stays allocated grows with the words filed, and with nothing else: a
        // word record is far below 200 bytes, and the rounds keep nothing.
        const std::size_t motsDepuisLePremier = std::size_t(chargements - 1) * nbMots;
        QVERIFY2(octetsEnUsage() - octetsApresPremier < 200 * motsDepuisLePremier,
                 qPrintable(QString::number(octetsEnUsage() - octetsApresPremier)));
    }

    // Clicks, keys, loads and timer ticks in any order, many of them where the game
    // does not expect them: the window always shows what the game holds.
    void desActionsAuHasardLaissentLeJeuCoherent() {
        const QString liste = partie->liste("liste.txt", "CHAT TACH CHIEN NICHE LOUP");
        const QString vide = partie->liste("vide.txt", "");
        const QStringList reponses = {liste, vide, partie->dossier.filePath("absente.txt"),
                                      partie->dossier.path(), QString()};
        const QStringList attendus = {QStringLiteral("Extension non correcte"),
                                      QStringLiteral("fichier non trouvé"),
                                      QStringLiteral("La liste ne contient aucun mot.")};
        const QList<Qt::Key> touches = {
            Qt::Key_A,         Qt::Key_C,      Qt::Key_H,      Qt::Key_T,
            Qt::Key_E,         Qt::Key_I,      Qt::Key_N,      Qt::Key_Z,
            Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space,
            Qt::Key_1,         Qt::Key_Delete, Qt::Key_Left,   Qt::Key_Eacute};

        HasardGraine hasard(17);
        std::mt19937 g(29);
        Tecran& e = *partie->fenetre;
        TDM1& dm = *partie->module;
        for (int action = 0; action < 5000; ++action) {
            const unsigned de = g() % 100;
            if (de < 5) {
                partie->charger(reponses[static_cast<int>(g() % reponses.size())]);
            } else if (de < 15) {
                QTest::mouseClick(e.B_commencer, Qt::LeftButton);
            } else if (de < 25) {
                QTest::mouseClick(e.B_verifier, Qt::LeftButton);
            } else if (de < 30) {
                dm.Timer_startTimer();
            } else if (de < 35) {
                dm.Timer_stopTimer();
            } else if (de < 45) {
                // A word of the list, or the letters shown, as a player would try them.
                const char* const mots[] = {"CHAT", "TACH", "NICHE", "LOUP"};
                e.E_motUtil->fixerTexte(g() % 2 != 0 ? std::string(mots[g() % 4])
                                                     : e.L_lettresFournies->texte());
                QTest::keyClick(e.E_motUtil, Qt::Key_Return);
            } else {
                const Qt::Key touche = touches[static_cast<int>(g() % touches.size())];
                const auto maj = g() % 2 != 0 ? Qt::ShiftModifier : Qt::NoModifier;
                QTest::keyClick(e.E_motUtil, touche, g() % 8 == 0 ? Qt::ControlModifier : maj);
            }

            // A label shows its value once it has been set, and never another.
            const std::string points = e.L_Score->texte();
            const std::string essais = e.L_vies->texte();
            QVERIFY2(points.empty() || points == std::to_string(score), points.c_str());
            QVERIFY2(essais.empty() || essais == std::to_string(vies), essais.c_str());
            QVERIFY(vies >= 0 && vies <= 3 && score >= 0);
            const std::string lettres = e.L_lettresFournies->texte();
            QVERIFY2(lettres.empty() || cleDuDico(lettres) != nullptr, lettres.c_str());
            for (const QString& message : partie->boites.messages) {
                QVERIFY2(attendus.contains(message), qPrintable(message));
            }
        }
    }
};

TARVELLO_TEST_MAIN(TestEndurance)
#include "TestEndurance.moc"
