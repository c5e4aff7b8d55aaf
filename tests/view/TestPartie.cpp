// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AvecLeJeu.h"
#include "AvecPartie.h"

#include <QAccessible>
#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Plays the game through its window with scripted draws and checks the scoring, the tries, the
// timed comment, the spoken announcements and what the entry accepts. Each test starts on a fresh
// window with the same six words loaded. Starting a game names the letters to show first, and
// playing a word also names the letters drawn after the check, so that each result can be
// foretold. Letters are named by their sorted form, which anagrams share. The entry tests set the
// letters directly instead, because the typing filter depends on nothing else.
const QString inconnu = QStringLiteral("Ce mot n'existe pas");
const QString termine = QStringLiteral("Ce mot n'existe pas. Vous avez terminé !");
const QString pasLePlusLong = QStringLiteral("Ce n'est pas le plus long mot");
const QString bravo = QStringLiteral("Bravo, vous avez trouvé !");

// CHAT TACH share ACHT, CHIEN NICHE share CEHIN; LOUP and RAT stand alone.
const std::string mots = "CHAT TACH CHIEN NICHE LOUP RAT";

} // namespace

// QTest runs init() before each test function and each data row, so no test relies on what another
// left in the window.
class TestPartie : public AvecPartie {
    Q_OBJECT

private slots:
    // This slot hides the one of the base class, which therefore has to be called by name. A
    // failed check there returns from that function alone, so the failure is tested for before
    // partie is used.
    void init() {
        AvecPartie::init();
        if (!QTest::currentTestFailed()) {
            partie->charger(partie->liste("liste.txt", mots));
        }
    }

    // Starting also puts the focus in the entry, so that the player can type without clicking
    // first, and leaves the comment blank.
    void commencerMontreDesLettresEtRemetLeCompteAZero() {
        partie->commencer("CEHIN");
        Tecran& e = *partie->fenetre;
        QCOMPARE(partie->lettres(), QStringLiteral("CEHIN"));
        QCOMPARE(e.L_Score->text(), QStringLiteral("0"));
        QCOMPARE(e.L_vies->text(), QStringLiteral("3"));
        QCOMPARE(QApplication::focusWidget(), e.E_motUtil);
        QCOMPARE(e.L_commentaire->text(), QString());
    }

    // An anagram of the letters shown earns 3 points, another word of the list 1, and neither
    // costs a try. TACH answers ACHT: 3. CHAT is played against CEHIN: 4. NICHE is played against
    // LOPU: 5.
    void uneAnagrammeEtDeuxMotsValentCinq() {
        Tecran& e = *partie->fenetre;
        partie->commencer("ACHT");
        partie->jouer(QStringLiteral("TACH"), "CEHIN");
        QCOMPARE(e.L_Score->text(), QStringLiteral("3"));
        QCOMPARE(partie->commentaire(), bravo);
        QCOMPARE(partie->lettres(), QStringLiteral("CEHIN"));
        QCOMPARE(e.E_motUtil->text(), QString());
        partie->jouer(QStringLiteral("CHAT"), "LOPU");
        QCOMPARE(partie->commentaire(), pasLePlusLong);
        partie->jouer(QStringLiteral("NICHE"), "ART");
        QCOMPARE(e.L_Score->text(), QStringLiteral("5"));
        // The global and the label must agree, as the label is not where the score is kept.
        QCOMPARE(score, 5);
        QCOMPARE(e.L_vies->text(), QStringLiteral("3"));
        QVERIFY(e.B_verifier->isEnabled());
    }

    // ACHT is a key of the dictionary but not one of its words, so playing the letters just as
    // they are shown is an unknown word and costs a try each time: 3, 2, 1, 0.
    void troisMotsInconnusTerminentLaPartie() {
        Tecran& e = *partie->fenetre;
        partie->commencer("ACHT");
        const QStringList essais = {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0")};
        for (const QString& reste : essais) {
            partie->jouer(QStringLiteral("ACHT"), "CEHIN");
            QCOMPARE(e.L_vies->text(), reste);
        }
        QCOMPARE(partie->commentaire(), termine);
        QVERIFY(!e.B_commencer->isEnabled());
        QVERIFY(!e.B_verifier->isEnabled());
        QCOMPARE(partie->lettres(), QStringLiteral("CEHIN")); // drawn even after the last check

        // Enter checks nothing once the game is over.
        partie->jouer(QStringLiteral("CHAT"), "LOPU");
        QCOMPARE(e.L_Score->text(), QStringLiteral("0"));
        QCOMPARE(partie->lettres(), QStringLiteral("CEHIN"));
    }

    // An empty entry is checked like any unknown word and is not ignored.
    void uneSaisieVideCouteUnEssai() {
        partie->commencer("ACHT");
        partie->jouer(QString(), "CEHIN");
        QCOMPARE(partie->fenetre->L_vies->text(), QStringLiteral("2"));
        QCOMPARE(partie->commentaire(), inconnu);
    }

    // Enter already checks before a game is started. No letters are shown, so CHAT cannot be their
    // anagram, but it is in the list: 1 point, and letters are drawn.
    void verifierAvantDeCommencerComparerAuxLettresVides() {
        Tecran& e = *partie->fenetre;
        partie->jouer(QStringLiteral("CHAT"), "LOPU");
        QCOMPARE(partie->commentaire(), pasLePlusLong);
        QCOMPARE(e.L_Score->text(), QStringLiteral("1"));
        QCOMPARE(partie->lettres(), QStringLiteral("LOPU"));
    }

    // Loading a list gives the buttons back but not the tries, which stay at 0 until a game is
    // started. A wrong word played in between must leave 0, not -1, and end the game again.
    void apresUnePartieFinieLesEssaisNeDescendentPasSousZero() {
        Tecran& e = *partie->fenetre;
        partie->commencer("ACHT");
        for (int i = 0; i < 3; ++i) {
            partie->jouer(QStringLiteral("X"), "ACHT");
        }
        partie->charger(partie->liste("liste.txt", mots));
        QVERIFY(e.B_verifier->isEnabled());
        partie->jouer(QStringLiteral("X"), "ACHT");
        QCOMPARE(vies, 0);
        QCOMPARE(e.L_vies->text(), QStringLiteral("0"));
        QCOMPARE(partie->commentaire(), termine);
        QVERIFY(!e.B_verifier->isEnabled());
        QVERIFY(!e.B_commencer->isEnabled());

        // The start button is disabled at this point, so a list has to be loaded before a new game
        // can reset the tries to 3.
        partie->charger(partie->liste("liste.txt", mots));
        partie->commencer("ACHT");
        QCOMPARE(e.L_vies->text(), QStringLiteral("3"));
        partie->jouer(QStringLiteral("CHAT"), "CEHIN");
        QCOMPARE(e.L_Score->text(), QStringLiteral("3"));
    }

    void uneListeSansMotLeDit() {
        partie->charger(partie->dossier.filePath("absente.txt"));
        // The missing file has already brought up its own message. It is removed so that the
        // comparison below sees just the one that the click causes.
        partie->boites.messages.clear();
        // Resets the dictionary so that the click finds no word to draw from.
        initListes(dico);
        QTest::mouseClick(partie->fenetre->B_commencer, Qt::LeftButton);
        QCOMPARE(partie->lettres(), QString());
        QCOMPARE(partie->boites.messages,
                 QStringList{QStringLiteral("La liste ne contient aucun mot.")});
        QCOMPARE(partie->fenetre->L_vies->text(), QStringLiteral("3"));
    }

    void leCommentaireParaitAussitotEtDisparaitDeuxSecondesApresLePremier() {
        TDM1& dm = *partie->module;
        Tecran& e = *partie->fenetre;
        // The start-up countdown would otherwise still be running, and the first comment would
        // share it instead of beginning its own two seconds.
        dm.Timer_stopTimer(); // the start-up tick
        partie->commencer("ACHT");
        partie->jouer(QStringLiteral("CHAT"), "CEHIN");
        QVERIFY(dm.Timer_start->actif());
        QVERIFY(dm.Timer_stop->actif());
        // The comment is shown from the event loop, shortly after the check, hence a wait with a
        // limit and not a plain test.
        QTRY_VERIFY_WITH_TIMEOUT(!e.L_commentaire->isHidden(), 500);
        QTest::qWait(100);
        // Read before the second comment, so that the countdown can be compared across it: a
        // restart would bring the figure back up towards 2000.
        const int restant = dm.Timer_stop->tempsRestant();
        partie->jouer(QStringLiteral("X"), "LOPU");
        QCOMPARE(partie->commentaire(), inconnu); // replaced at once
        QVERIFY(!e.L_commentaire->isHidden());
        QVERIFY(dm.Timer_stop->tempsRestant() <= restant); // not restarted
        // At least 100 ms of the 2000 have gone by. A value close to 2000 would mean that the
        // second comment had restarted the countdown.
        QVERIFY(dm.Timer_stop->tempsRestant() < 1950);

        // Called directly to spare the wait. It hides the comment and stops both timers, which
        // lets the next comment start a countdown of its own.
        dm.Timer_stopTimer();
        QVERIFY(e.L_commentaire->isHidden());
        QVERIFY(!dm.Timer_start->actif());
        QVERIFY(!dm.Timer_stop->actif());
    }

    // The two-second countdown is already running when the window opens. A comment made during it
    // joins it and does not restart it, so it may be hidden sooner than two seconds after it
    // appeared.
    void leTopDeDemarrageCacheUnCommentaireDesPremieresSecondes() {
        TDM1& dm = *partie->module;
        QVERIFY(dm.Timer_stop->actif());
        QCOMPARE(dm.Timer_stop->intervalle(), 2000);
        QVERIFY(!dm.Timer_start->actif());
        const int restant = dm.Timer_stop->tempsRestant();
        partie->jouer(QStringLiteral("CHAT"), "LOPU");
        QTRY_VERIFY_WITH_TIMEOUT(!partie->fenetre->L_commentaire->isHidden(), 500);
        QVERIFY(dm.Timer_stop->tempsRestant() <= restant); // still the start-up countdown
        dm.Timer_stopTimer();
        QVERIFY(partie->fenetre->L_commentaire->isHidden());
        QVERIFY(!dm.Timer_start->actif());
    }

    // What a screen reader is given to say, while the focus stays in the entry.
    void chaqueTourSeDitEnUnMessage() {
        TDM1& dm = *partie->module;
        // Without this, the start-up tick could hide a comment partway through the sequence below.
        dm.Timer_stopTimer(); // the start-up tick
        TAnnonce& annonce = *partie->fenetre->A_annonce;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&annonce);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->role(), QAccessible::Notification);
        // Has to be in place before the first turn, or that turn's announcement would be missed.
        QSignalSpy dits(&annonce, &TAnnonce::dit);

        // wait() succeeds on a signal emitted while it runs, so a turn's message has to come out
        // of the event loop after the check has returned. That is what lets letters, comment,
        // score and tries go into one message. The accessible name must then hold the same text.
        const auto attendre = [&](const QString& message) {
            QVERIFY(dits.wait(2000));
            QCOMPARE(dits.takeFirst().at(0).toString(), message);
            QCOMPARE(accessible->text(QAccessible::Name), message);
        };
        partie->commencer("ACHT");
        attendre(QStringLiteral("A, C, H, T. Score : 0. Essais : 3."));
        // Only what has changed is said: the score goes from 0 to 3, the tries are still 3 and are
        // left out. A comment that ends with an exclamation mark gets no full stop after it.
        partie->jouer(QStringLiteral("TACH"), "CEHIN");
        attendre(QStringLiteral("C, E, H, I, N. ") + bravo + QStringLiteral(" Score : 3."));
        // The reverse case: a try is lost and the score stays at 3, so the score is left out.
        partie->jouer(QStringLiteral("X"), "ACHT");
        attendre(QStringLiteral("A, C, H, T. ") + inconnu + QStringLiteral(". Essais : 2."));
        // The same comment again while it shows: a new check, said again.
        partie->jouer(QStringLiteral("X"), "ACHT");
        attendre(QStringLiteral("A, C, H, T. ") + inconnu + QStringLiteral(". Essais : 1."));
        dm.Timer_stopTimer(); // the comment hidden, then shown again by the next check
        // LOUP is in the list but is no anagram of ACHT, so it adds 1 to the 3 points of TACH.
        partie->jouer(QStringLiteral("LOUP"), "LOPU");
        attendre(QStringLiteral("L, O, P, U. ") + pasLePlusLong + QStringLiteral(". Score : 4."));
        partie->jouer(QStringLiteral("X"), "ACHT");
        attendre(QStringLiteral("A, C, H, T. ") + termine + QStringLiteral(" Essais : 0."));
        // A new game with the same score and tries says only its letters.
        partie->charger(partie->liste("liste.txt", mots));
        // Score and tries go from 4 and 0 back to 0 and 3, so both are said. The next start
        // changes neither, and its message holds just the letters.
        partie->commencer("CEHIN");
        attendre(QStringLiteral("C, E, H, I, N. Score : 0. Essais : 3."));
        partie->commencer("ACHT");
        attendre(QStringLiteral("A, C, H, T."));
        QVERIFY(!dits.wait(300)); // each said once
    }

    // The columns are the letters shown, the key pressed, the text that key sends and what the
    // entry must then hold. Key and text are separate because the filter has to go by the text.
    void leFiltreDeFrappe_data() {
        QTest::addColumn<QString>("lettres");
        QTest::addColumn<int>("touche");
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("saisie");

        const QString aeinrst = QStringLiteral("AEINRST");
        QTest::newRow("e devient E") << aeinrst << int(Qt::Key_E) << "e"
                                     << "E";
        QTest::newRow("E") << aeinrst << int(Qt::Key_E) << "E"
                           << "E";
        QTest::newRow("x refuse") << aeinrst << int(Qt::Key_X) << "x"
                                  << "";
        QTest::newRow("chiffre refuse") << aeinrst << int(Qt::Key_1) << "1"
                                        << "";
        QTest::newRow("espace refuse") << aeinrst << int(Qt::Key_Space) << " "
                                       << "";
        // Every lower-case letter of the code page goes in as its capital, a French
        // keyboard's é, è, à, ç and ù among them, when that capital is shown.
        for (int b = 0; b < 256; ++b) {
            const char minuscule = static_cast<char>(b);
            const char capitale = majuscule(minuscule);
            // majuscule() gives a byte back unchanged when it is not a lower-case letter with a
            // capital in the code page. Those bytes are skipped here, and some have rows of their
            // own below.
            if (capitale == minuscule) {
                continue;
            }
            const QString tape = versUnicode(std::string(1, minuscule));
            const QString montre = versUnicode(std::string(1, capitale));
            // The added T makes sure that the filter looks for the capital among several letters
            // and does not compare it with the whole text.
            QTest::newRow(qPrintable(tape + QStringLiteral(" devient ") + montre))
                << montre + QStringLiteral("T") << int(Qt::Key_unknown) << tape << montre;
            // The counterpart: the same key with its capital absent must type nothing. The letter
            // shown is Q, except for q itself, whose capital would then be there; that row shows
            // X.
            QTest::newRow(qPrintable(tape + QStringLiteral(" sans ") + montre))
                << QString(capitale == 'Q' ? "X" : "Q") << int(Qt::Key_unknown) << tape << "";
        }
        QTest::newRow("é refuse sans É") << QStringLiteral("EIT") << int(Qt::Key_Eacute) << "é"
                                         << "";
        QTest::newRow("É accepte") << QStringLiteral("ÉT") << int(Qt::Key_Eacute) << "É"
                                   << "É";
        // General Unicode rules turn ß into SS, two letters. Here it stays itself, so it goes in
        // when ß is shown and is refused when S is.
        QTest::newRow("ß est sa propre capitale")
            << QStringLiteral("ßT") << int(Qt::Key_ssharp) << "ß"
            << "ß";
        QTest::newRow("ß refuse avec SS") << QStringLiteral("ST") << int(Qt::Key_ssharp) << "ß"
                                          << "";
        // Ÿ lies outside Latin-1, unlike ÿ, so moving within that table would not find it.
        QTest::newRow("ÿ devient Ÿ") << QStringLiteral("TŸ") << int(Qt::Key_ydiaeresis) << "ÿ"
                                     << "Ÿ";
        // The Unicode capital of µ is a Greek letter that looks like M. It must not pass for the
        // Latin M shown.
        QTest::newRow("µ n'a pas de capitale")
            << QStringLiteral("MT") << int(Qt::Key_unknown) << "µ"
            << "";
        QTest::newRow("ctrl-v refuse") << aeinrst << int(Qt::Key_V) << "\x16"
                                       << "";
        // A binary list may show control characters: the entry types none of them, so
        // that Ctrl+V, whose text is byte 22, stays a paste.
        QTest::newRow("ctrl-v refuse meme montre")
            << QString(QChar(0x16)) + QStringLiteral("AT") << int(Qt::Key_V) << "\x16"
            << "";
        // Before a game starts no letters are shown, and then nothing can be typed.
        QTest::newRow("rien sans lettres") << QString() << int(Qt::Key_A) << "a"
                                           << "";
        // One key may type more than one UTF-16 unit: each character is filtered.
        QTest::newRow("emoji refuse")
            << QStringLiteral("ACHT") << int(Qt::Key_unknown) << QStringLiteral("😀") << "";
        // The pair has to be composed into é before the filter sees it. Filtered one by one, the e
        // would go in as a plain E, which is shown too, and the accent would be lost.
        QTest::newRow("e et accent combinant forment É")
            << QStringLiteral("EÉ") << int(Qt::Key_E) << QStringLiteral("e\u0301") << "É";
        QTest::newRow("accent combinant seul refuse")
            << QStringLiteral("EÉ") << int(Qt::Key_unknown) << QStringLiteral("\u0301") << "";
        // One key event may bring good and bad characters together: A and H go in, x and the emoji
        // are dropped, and the order is kept.
        QTest::newRow("sequence triee")
            << QStringLiteral("ACHT") << int(Qt::Key_A) << QStringLiteral("axh😀") << "AH";
    }

    void leFiltreDeFrappe() {
        QFETCH(QString, lettres);
        QFETCH(int, touche);
        QFETCH(QString, tape);
        QFETCH(QString, saisie);
        Tecran& e = *partie->fenetre;
        e.L_lettresFournies->fixerTexte(versOctets(lettres));
        // A single event carries the whole text, whatever the key is. Typing the text character by
        // character would not test the rows where one key sends several.
        QTest::sendKeyEvent(QTest::Click, e.E_motUtil, Qt::Key(touche), tape, Qt::NoModifier);
        QCOMPARE(e.E_motUtil->text(), saisie);
    }

    // Text committed by an input method arrives in an event of its own and not as a key press, so
    // the filter has to act there as well. The emoji, x and é are dropped; c and h go in as
    // capitals.
    void ceQuUnModeDeSaisieValideEstFiltreAussi() {
        Tecran& e = *partie->fenetre;
        e.L_lettresFournies->fixerTexte("ACHT");
        QInputMethodEvent compose;
        compose.setCommitString(QStringLiteral("😀cx\u00E9h"));
        QApplication::sendEvent(e.E_motUtil, &compose);
        QCOMPARE(e.E_motUtil->text(), QStringLiteral("CH"));
    }

    // The filter asks whether a letter is shown, not how often: S is there once and may be typed
    // twice. Checking the word is what judges the number of letters.
    void uneLettreMontreeUneFoisSeTapePlusieursFois() {
        Tecran& e = *partie->fenetre;
        e.L_lettresFournies->fixerTexte("AEINRST");
        QTest::keyClicks(e.E_motUtil, QStringLiteral("ssxaT"));
        QCOMPARE(e.E_motUtil->text(), QStringLiteral("SSAT"));
        QTest::keyClick(e.E_motUtil, Qt::Key_Backspace);
        QCOMPARE(e.E_motUtil->text(), QStringLiteral("SSA"));
        // The cursor goes from the end of SSA to before the A, which Delete then removes: SS is
        // left.
        QTest::keyClick(e.E_motUtil, Qt::Key_Left);
        QTest::keyClick(e.E_motUtil, Qt::Key_Delete);
        QCOMPARE(e.E_motUtil->text(), QStringLiteral("SS"));
        // With no letters shown nothing can be typed, yet Backspace must still work, since it is a
        // command and not a character.
        e.L_lettresFournies->fixerTexte("");
        QTest::keyClick(e.E_motUtil, Qt::Key_Backspace);
        QCOMPARE(e.E_motUtil->text(), QStringLiteral("S"));
    }

    // Inserted text need not match the letters shown: X and the accented letters stay although
    // AEINRST has none of them. Capitals follow the same rule as typing, so ß is unchanged and ÿ
    // becomes Ÿ.
    void leTextesCollesPasseNonFiltresMaisEnMajuscules() {
        Tecran& e = *partie->fenetre;
        e.L_lettresFournies->fixerTexte("AEINRST");
        e.E_motUtil->insert(QStringLiteral("élève œuf ÿ ß x"));
        QCOMPARE(e.E_motUtil->text(), QStringLiteral("ÉLÈVE ŒUF Ÿ ß X"));
    }

    // A paste keeps the characters that the game's code page can hold and drops the others,
    // without putting a question mark or a space in their place. With the cursor between A and B,
    // "AZÈTB" shows Z, È and T kept and the emoji and the Chinese character gone.
    void unCollageNApporteQueCeQuiAEteColle_data() {
        QTest::addColumn<QString>("avant"); // the entry, with the cursor after its first letter
        QTest::addColumn<QString>("colle");
        QTest::addColumn<QString>("apres");
        QTest::newRow("emoji") << "AB" << QStringLiteral("😀") << "AB";
        QTest::newRow("chinois") << "AB" << QStringLiteral("中") << "AB";
        // With no letter before it to sit on, the accent is dropped.
        QTest::newRow("accent combinant seul") << "" << QStringLiteral("\u0301") << "";
        // As any text shows it: the accent sits on the letter before it.
        QTest::newRow("accent combinant apres A") << "AB" << QStringLiteral("\u0301") << "ÁB";
        QTest::newRow("é decompose") << "AB" << QStringLiteral("e\u0301") << "AÉB";
        QTest::newRow("melange") << "AB" << QStringLiteral("Z😀中e\u0300t") << "AZÈTB";
        // The euro sign is in the code page and the Cyrillic letter is not, so one is kept and the
        // other dropped.
        QTest::newRow("cyrillique et euro") << "AB" << QStringLiteral("Ж€") << "A€B";
        // What cannot be seen is not checked either: copied with its line end, CAB would
        // show as CAB and a space and cost a try, and soft hyphens would hide in BAC.
        QTest::newRow("fin de ligne") << "" << QStringLiteral("CAB\n") << "CAB";
        QTest::newRow("CR LF et tabulation") << "" << QStringLiteral("\tCAB\r\n") << "CAB";
        QTest::newRow("octet 26 et C1") << "" << QStringLiteral("CA\u001AB\u0085") << "CAB";
        QTest::newRow("traits d'union conditionnels")
            << "" << QStringLiteral("B\u00ADA\u00ADC") << "BAC";
        // Zero-width characters leave no mark on the screen either: of the four pasted characters,
        // C alone remains.
        QTest::newRow("espace et liant sans chasse")
            << "AB" << QStringLiteral("\u200BC\u200D\uFEFF") << "ACB";
    }

    // Through the player's own way to paste, Shift+Insert.
    void unCollageNApporteQueCeQuiAEteColle() {
        QFETCH(QString, avant);
        QFETCH(QString, colle);
        QFETCH(QString, apres);
        Tecran& e = *partie->fenetre;
        e.L_lettresFournies->fixerTexte("AEINRST");
        e.E_motUtil->setText(avant);
        // An empty entry has no first letter, so min() leaves the cursor at 0. For "AB" it stands
        // at 1 with one letter after it, and that letter is still after it once the text is
        // pasted: in "AZÈTB" the cursor must end at 5 - 1 = 4.
        e.E_motUtil->setCursorPosition(std::min<int>(1, static_cast<int>(avant.size())));
        QGuiApplication::clipboard()->setText(colle);
        QTest::keyClick(e.E_motUtil, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(e.E_motUtil->text(), apres);
        // The cursor stays at the end of what was pasted.
        QCOMPARE(e.E_motUtil->cursorPosition(),
                 static_cast<int>(apres.size() - std::max<qsizetype>(0, avant.size() - 1)));
    }

    // The editing keys do what the entry's context menu says they do: commands, not
    // characters for the typing filter to drop.
    void lesTouchesDEditionFontCeQueDitLeMenu_data() {
        // Each row starts from CAB, typed by the test with the cursor left at the end. The last
        // two columns tell cutting from copying: both put CAB in the clipboard, but cutting also
        // empties the entry.
        QTest::addColumn<QString>("touches");
        QTest::addColumn<QString>("colle"); // in the clipboard before
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QString>("pressePapiers"); // after
        QTest::newRow("Ctrl+A puis Ctrl+X") << "Ctrl+A, Ctrl+X"
                                            << ""
                                            << ""
                                            << "CAB";
        QTest::newRow("Ctrl+A puis Ctrl+C") << "Ctrl+A, Ctrl+C"
                                            << ""
                                            << "CAB"
                                            << "CAB";
        // The line end is dropped from what goes into the entry, while the clipboard keeps it:
        // pasting must not alter what was copied.
        QTest::newRow("Ctrl+V") << "Ctrl+V"
                                << "bac\n"
                                << "CABBAC"
                                << "bac\n";
        // Undo takes back the paste alone and leaves the typed CAB.
        QTest::newRow("Ctrl+V puis Ctrl+Z") << "Ctrl+V, Ctrl+Z"
                                            << "bac"
                                            << "CAB"
                                            << "bac";
        // The three typed letters are undone together, by a single Ctrl+Z.
        QTest::newRow("Ctrl+Z annule la frappe") << "Ctrl+Z"
                                                 << ""
                                                 << ""
                                                 << "";
        QTest::newRow("Ctrl+Maj+Z refait") << "Ctrl+V, Ctrl+Z, Ctrl+Shift+Z"
                                           << "bac"
                                           << "CABBAC"
                                           << "bac";
        QTest::newRow("Ctrl+Inser copie") << "Ctrl+A, Ctrl+Ins"
                                          << ""
                                          << "CAB"
                                          << "CAB";
        QTest::newRow("Maj+Suppr coupe") << "Ctrl+A, Shift+Del"
                                         << ""
                                         << ""
                                         << "CAB";
        QTest::newRow("Maj+Inser colle") << "Shift+Ins"
                                         << "ab"
                                         << "CABAB"
                                         << "ab";
        QTest::newRow("un collage garde le filtre du menu")
            << "Ctrl+V" << QStringLiteral("😀b\u00ADa") << "CABBA" << QStringLiteral("😀b\u00ADa");
    }

    void lesTouchesDEditionFontCeQueDitLeMenu() {
        QFETCH(QString, touches);
        QFETCH(QString, colle);
        QFETCH(QString, saisie);
        QFETCH(QString, pressePapiers);
        Tecran& e = *partie->fenetre;
        e.L_lettresFournies->fixerTexte("ABC");
        // Set for each row, even to empty text, because the clipboard outlives the window and
        // would still hold what an earlier row put there.
        QGuiApplication::clipboard()->setText(colle);
        e.E_motUtil->clear();
        // Typed and not set, so that there is something for undo to take back.
        QTest::keyClicks(e.E_motUtil, QStringLiteral("cab"));
        const QString essais = e.L_vies->text();
        // A QKeySequence holds up to four key combinations, separated by commas in the text. The
        // longest row uses three.
        const QKeySequence suite(touches);
        for (int i = 0; i < suite.count(); ++i) {
            QTest::keyClick(e.E_motUtil, suite[i].key(), suite[i].keyboardModifiers());
        }
        QCOMPARE(e.E_motUtil->text(), saisie);
        QCOMPARE(QGuiApplication::clipboard()->text(), pressePapiers);
        QCOMPARE(e.L_vies->text(), essais); // no check was made
    }

    // The menu's "Coller" pastes as Ctrl+V does, and can be undone as its "Annuler" says.
    void leMenuCollePuisAnnuleCommeLesTouches() {
        Tecran& e = *partie->fenetre;
        e.L_lettresFournies->fixerTexte("ABC");
        e.E_motUtil->clear();
        QTest::keyClicks(e.E_motUtil, QStringLiteral("ca"));
        // The soft hyphen and the line end must be dropped on this way in too, so that the menu
        // and the keys give the same result.
        QGuiApplication::clipboard()->setText(QStringLiteral("b\u00ADa\n"));
        // Opens a new menu for each action, as a player would, so that its entries reflect the
        // state at that moment: "&Undo" has to be enabled once the paste is made. The event
        // returns with the menu still open, which is why it can be found as the active popup and
        // has to be closed here.
        auto actionDuMenu = [&](const char* nom) {
            QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(5, 5),
                                   e.E_motUtil->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(e.E_motUtil, &clic);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu != nullptr);
            QAction* action = actionDuMenuDeSaisie(*menu, nom);
            QVERIFY(action != nullptr && action->isEnabled());
            action->trigger();
            menu->close();
        };
        actionDuMenu("&Paste");
        QCOMPARE(e.E_motUtil->text(), QStringLiteral("CABA"));
        // Undoes the paste as one step: CABA goes back to CA, the letters typed before it.
        actionDuMenu("&Undo");
        QCOMPARE(e.E_motUtil->text(), QStringLiteral("CA"));
    }

    // Enter must check the word whatever modifiers come with it. The numeric keypad's Enter is a
    // key of its own and carries a modifier even when nothing is held down.
    void entreeVerifieQuellesQueSoientLesTouchesTenues_data() {
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("modificateurs");
        QTest::newRow("Entree") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("pave numerique") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Maj") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl Alt") << int(Qt::Key_Return)
                                  << int(Qt::ControlModifier | Qt::AltModifier);
    }

    void entreeVerifieQuellesQueSoientLesTouchesTenues() {
        QFETCH(int, touche);
        QFETCH(int, modificateurs);
        Tecran& e = *partie->fenetre;
        partie->commencer("ACHT");
        e.E_motUtil->setText(QStringLiteral("CHAT"));
        // The check draws new letters at once, so the draw has to be scripted before the key is
        // pressed.
        partie->hasard.prevoir({numeroCase("CEHIN")});
        QTest::keyClick(e.E_motUtil, Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
        // CHAT is an anagram of ACHT, so a single check is worth 3. With the entry emptied as
        // well, this shows that the key reached the check.
        QCOMPARE(e.L_Score->text(), QStringLiteral("3"));
        QCOMPARE(e.E_motUtil->text(), QString());
    }
};

TARVELLO_TEST_MAIN(TestPartie)
#include "TestPartie.moc"
