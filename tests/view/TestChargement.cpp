// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AvecLeJeu.h"
#include "AvecPartie.h"
#include "OuvreurScripte.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <type_traits>

namespace {

// Loads word lists through the window's own button and checks what the player sees and what the
// table holds. AvecPartie gives each test a new Partie; a test writes a file in its folder, queues
// the path as the dialog's answer and clicks. The load is over when the click returns, so the
// title, buttons, progress bar, recorded messages and global table are read straight away. Forme
// says what the queued path leads to in the table-driven test: a written file, nothing, a folder,
// a cancelled dialog or a file whose reading fails.
enum class Forme { fichier, absent, dossier, annule, illisible };

// How many words are filed under cle, -1 when it is no key of the table.
int motsSous(const std::string& cle) {
    const Liste* k = cleDuDico(cle);
    if (k == nullptr) {
        // Kept apart from 0, which would mean a key that is present with no word under it.
        return -1;
    }
    int n = 0;
    // The same field links both levels: from the key record it leads to the first word, and from a
    // word to the next one.
    for (const Liste* w = k->mots; w != nullptr; w = w->mots) {
        ++n;
    }
    return n;
}

} // namespace

// Lets Qt Test store a Forme in its data columns. The macro has to stand at global scope, after
// the enum and outside the unnamed namespace.
Q_DECLARE_METATYPE(Forme)

class TestChargement : public AvecPartie {
    Q_OBJECT

private slots:
    // The rows fall into groups. A missing file or a folder gives a message, yet counts as a load
    // of 0 words and allows a start. A wrong extension or a cancelled dialog leaves the title
    // alone and disables the start. A read error also leaves the title, but the start stays
    // enabled.
    void chargerUneListe_data() {
        QTest::addColumn<Forme>("forme");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QString>("message"); // the start of the message expected, if any
        QTest::addColumn<QString>("titre");
        QTest::addColumn<bool>("commencer");

        const QString aucun;
        // The title counts words and not keys: these five share three keys, ACHT, CEHIN and LOPU.
        QTest::newRow("cinq mots")
            << Forme::fichier << "liste.txt" << QByteArray("CHAT TACH CHIEN NICHE LOUP") << aucun
            << charges(5) << true;
        QTest::newRow("vide") << Forme::fichier << "vide.txt" << QByteArray() << aucun << charges(0)
                              << true;
        QTest::newRow("espaces") << Forme::fichier << "blanc.txt" << QByteArray("     ") << aucun
                                 << charges(0) << true;
        // Leading, doubled and trailing spaces must not file empty words, so the count is 2.
        QTest::newRow("espaces multiples")
            << Forme::fichier << "l.txt" << QByteArray(" CHAT  TACH ") << aucun << charges(2)
            << true;
        QTest::newRow("absent") << Forme::absent << "absent.txt" << QByteArray()
                                << QStringLiteral("fichier non trouvé") << charges(0) << true;
        QTest::newRow("dossier") << Forme::dossier << "liste.txt" << QByteArray()
                                 << QStringLiteral("fichier non trouvé") << charges(0) << true;
        // The extension is compared with its case, so .TXT is refused although the file exists.
        QTest::newRow("TXT majuscule")
            << Forme::fichier << "liste.TXT" << QByteArray("CHAT")
            << QStringLiteral("Extension non correcte") << titreInitial << false;
        // Only the end of the name counts; a .txt in the middle does not help.
        QTest::newRow("autre extension")
            << Forme::fichier << "liste.txt.bak" << QByteArray("CHAT")
            << QStringLiteral("Extension non correcte") << titreInitial << false;
        // Cancelling yields an empty path, which fails the extension check like any other name
        // without .txt.
        QTest::newRow("annule") << Forme::annule << "" << QByteArray()
                                << QStringLiteral("Extension non correcte") << titreInitial
                                << false;
        QTest::newRow("erreur de lecture")
            << Forme::illisible << "illisible.txt" << QByteArray()
            << QStringLiteral("Erreur de lecture du fichier : erreur d'entrée-sortie.")
            << titreInitial << true;
        // Spaces, quotes and accents in the name must reach the file system intact. The bytes are
        // ÉLÈVE in Windows-1252, a single word.
        QTest::newRow("nom accentue") << Forme::fichier << "liste élève ' \" -x.txt"
                                      << QByteArray("\xC9L\xC8VE") << aucun << charges(1) << true;
        // These letters have no byte in the game's one-byte code, so the load works only if the
        // path never passes through it.
        QTest::newRow("nom hors du code")
            << Forme::fichier << "список.txt" << QByteArray("A B C") << aucun << charges(3) << true;
    }

    void chargerUneListe() {
        QFETCH(Forme, forme);
        QFETCH(QString, nom);
        QFETCH(QByteArray, octets);
        QFETCH(QString, message);
        QFETCH(QString, titre);
        QFETCH(bool, commencer);

        QString chemin = partie->dossier.filePath(nom);
        switch (forme) {
        case Forme::fichier: partie->liste(nom, octets.toStdString()); break;
        case Forme::absent: break;
        // The folder is named liste.txt, so it passes the extension check and fails only when it
        // is opened.
        case Forme::dossier: QVERIFY(QDir(partie->dossier.path()).mkdir(nom)); break;
        // An empty answer is what the scripted dialog also gives when it is cancelled.
        case Forme::annule: chemin.clear(); break;
        case Forme::illisible:
            // Reading the start of a process's memory fails with an I/O error.
            QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), chemin));
            break;
        }
        partie->charger(chemin);

        Tecran& e = *partie->fenetre;
        // Exactly one message, or none at all; this also guards the front() below against an empty
        // list.
        QCOMPARE(partie->boites.messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            // Only the start is compared, so a row need not spell out whatever follows it.
            QVERIFY2(partie->boites.messages.front().startsWith(message),
                     qPrintable(partie->boites.messages.front()));
        }
        QCOMPARE(e.windowTitle(), titre);
        QCOMPARE(e.B_commencer->isEnabled(), commencer);
        // Whatever the outcome, the verify button stays usable and the bar is back at zero.
        QVERIFY(e.B_verifier->isEnabled());
        QCOMPARE(e.ProgressBar1->value(), 0);
    }

    void laBarreAvanceDeDixParMotPendantLaLecture() {
        OuvreurScripte ouvreur;
        // The 15 bytes arrive as "CHAT ", "TACH " and "NICHE". The first two pieces end in a space
        // and so complete a word, but NICHE has nothing after it and waits for the end of the
        // file, which is why the bar reads 20 twice.
        ouvreur.morceau = 5;
        QList<int> valeurs;
        ouvreur.avantChaqueLecture = [&] {
            valeurs.append(partie->fenetre->ProgressBar1->value());
        };
        partie->charger(partie->liste("liste.txt", "CHAT TACH NICHE"));
        // Before each piece of five bytes; the last read finds the end, after which the
        // last word is filed and the bar goes back to zero.
        QCOMPARE(valeurs, (QList<int>{0, 10, 20, 20}));
        QCOMPARE(partie->fenetre->ProgressBar1->value(), 0);
    }

    void chargerDeuxFoisRangeChaqueMotDeuxFois() {
        const QString chemin = partie->liste("liste.txt", "CHAT TACH NICHE");
        partie->charger(chemin);
        partie->charger(chemin);
        // The title speaks of the latest load alone, while the table keeps the words of both.
        QCOMPARE(partie->fenetre->windowTitle(), charges(3));
        // CHAT and TACH share the key ACHT, their letters in order, so two loads give 2 x 2 = 4
        // words; NICHE alone gives 2 under CEHIN.
        QCOMPARE(motsSous("ACHT"), 4);
        QCOMPARE(motsSous("CEHIN"), 2);
        // The record at the head of the bucket, which cleDuDico steps over, still reads "1": the
        // second load added words under the key it found, not a second key.
        QCOMPARE(dico[numeroCase("ACHT")]->texte, std::string("1"));
    }

    void annulerApresUnBonChargementRefuseDeCommencer() {
        partie->charger(partie->liste("liste.txt", "CHAT TACH"));
        // The empty path stands for a cancelled dialog. It disables the start but leaves the title
        // and the words of the first load in place.
        partie->charger(QString());
        Tecran& e = *partie->fenetre;
        QCOMPARE(partie->boites.messages, QStringList{QStringLiteral("Extension non correcte")});
        QVERIFY(!e.B_commencer->isEnabled());
        QCOMPARE(e.windowTitle(), charges(2));
        QCOMPARE(motsSous("ACHT"), 2);
    }

    void leChargementNeToucheNiAuScoreNiAuxLettres() {
        partie->charger(partie->liste("liste.txt", "CHAT TACH"));
        partie->commencer("ACHT");
        // CHAT has exactly the letters shown, so it scores 3 as an anagram. The next draw is
        // scripted to the same bucket, so ACHT is shown again.
        partie->jouer(QStringLiteral("CHAT"), "ACHT");
        // Loaded in mid-game: the score, its label and the letters must all be what they were
        // before.
        partie->charger(partie->liste("autre.txt", "NICHE"));
        QCOMPARE(score, 3);
        QCOMPARE(partie->fenetre->L_Score->text(), QStringLiteral("3"));
        QCOMPARE(partie->lettres(), QStringLiteral("ACHT"));
    }

    void leDialogueRepartDuDossierDuDernierFichierAccepte() {
        QTemporaryDir autre;
        QVERIFY(QDir(autre.path()).mkdir(QStringLiteral("sous")));
        // Absolute paths, the form in which the game is expected to hand the folder back to the
        // dialog.
        const QString ici = QFileInfo(partie->dossier.path()).absoluteFilePath();
        const QString sous = QFileInfo(autre.filePath(QStringLiteral("sous"))).absoluteFilePath();
        BoitesScriptees& b = partie->boites;
        partie->charger(partie->liste("liste.txt", "CHAT"));
        partie->charger(sous + QStringLiteral("/absent.txt"));         // a typed name counts too
        // No answer is queued, so this showing is cancelled and must not change the remembered
        // folder.
        QTest::mouseClick(partie->fenetre->B_charger, Qt::LeftButton); // cancelled
        partie->charger(partie->liste("autre.txt", "RAT"));
        QTest::mouseClick(partie->fenetre->B_charger, Qt::LeftButton);
        // One entry per showing, noted as it opens: none at first, ici after liste.txt, sous after
        // absent.txt, still sous after the cancel, then ici again after autre.txt.
        QCOMPARE(b.dossiers, (QStringList{QString(), ici, sous, sous, ici}));
    }

    // Over the window, which the module is made after: modal to it, and centred on it.
    void leDialogueSOuvreSurLaFenetre() {
        // Checked at compile time: a module that could be made without a window would have no
        // parent to give the dialog.
        static_assert(!std::is_default_constructible_v<TDM1>, "the module needs its window");
        QTest::mouseClick(partie->fenetre->B_charger, Qt::LeftButton);
        QCOMPARE(partie->boites.parents, (QList<const QWidget*>{partie->fenetre.get()}));
    }
};

// Uses the game's application object, because the messages compared above are in French.
TARVELLO_TEST_MAIN(TestChargement)
#include "TestChargement.moc"
