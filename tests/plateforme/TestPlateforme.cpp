// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Controles.h"
#include "Couleurs.h"
#include "Dialogues.h"
#include "Echelle.h"
#include "Minuterie.h"
#include "Texte.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <cmath>

// Checks the pieces the game stands on: its one-byte text code, letter case, a progress bar, a
// timer, labels and an entry, modal boxes, the window scale and readable colours. Qt Test calls
// the private slots one after another; a slot ending in _data fills a table, and the slot of the
// same name then runs once per row. The class has no fields, so what a slot needs it builds as
// locals. A modal box blocks its caller in an event loop of its own, so those slots start a timer
// first, and its callback inspects the box and closes it from inside that loop.
class TestPlateforme : public QObject {
    Q_OBJECT

private slots:
    // Every byte must map to a character of its own, even those Windows-1252 leaves unassigned
    // such as 0x81: if two bytes shared one, the way back could not tell them apart.
    void lesDeuxCentCinquanteSixOctetsFontLAllerRetour() {
        std::string tous;
        for (int b = 0; b < 256; ++b) {
            tous += static_cast<char>(b);
        }
        const QString u = versUnicode(tous);
        // One UTF-16 unit per byte, so the index of a character in u is the value of the byte it
        // came from; the three lookups below rely on that.
        QCOMPARE(u.size(), 256);
        QCOMPARE(u[0x80], QChar(0x20AC)); // the euro sign, not Latin-1's U+0080
        QCOMPARE(u[0x9C], QChar(0x0153));
        QCOMPARE(u[0xE9], QChar(0x00E9));
        QCOMPARE(versOctets(u), tous);
    }

    void unCaractereHorsDuCodeDevientUnPointDInterrogation() {
        QCOMPARE(versOctets(QString::fromUtf8("aЖb")), std::string("a?b"));
        QCOMPARE(versOctets(QString::fromUtf8("x😀y")),
                 std::string("x?y")); // one character, one '?'
        QCOMPARE(versOctets(QString::fromUtf8("€œ")), std::string("\x80\x9C"));
    }

    // The rows are bytes of Windows-1252. Most letters go up by losing 0x20, as 0xE9 to 0xC9, but
    // š, œ and ž lose only 0x10, and ÿ goes to 0x9F because 0xFF less 0x20 is 0xDF, the ß. In the
    // same way ÷ less 0x20 would be ×, so it has to stay.
    void majuscule_data() {
        QTest::addColumn<int>("octet");
        QTest::addColumn<int>("attendu");
        QTest::newRow("a") << 0x61 << 0x41;
        QTest::newRow("z") << 0x7A << 0x5A;
        QTest::newRow("A") << 0x41 << 0x41;
        QTest::newRow("é") << 0xE9 << 0xC9;
        QTest::newRow("à") << 0xE0 << 0xC0;
        QTest::newRow("þ") << 0xFE << 0xDE;
        QTest::newRow("÷ reste") << 0xF7 << 0xF7;
        QTest::newRow("ß reste") << 0xDF << 0xDF;
        QTest::newRow("µ reste") << 0xB5 << 0xB5;
        QTest::newRow("š") << 0x9A << 0x8A;
        QTest::newRow("œ") << 0x9C << 0x8C;
        QTest::newRow("ž") << 0x9E << 0x8E;
        QTest::newRow("ÿ") << 0xFF << 0x9F;
        QTest::newRow("chiffre") << 0x31 << 0x31;
        QTest::newRow("[") << 0x5B << 0x5B;
    }

    void majuscule() {
        QFETCH(int, octet);
        QFETCH(int, attendu);
        // The leading :: reaches the free function, which this slot hides by bearing the same
        // name. The cast to unsigned char matters where char is signed: 0xC9 would otherwise
        // compare as -55.
        QCOMPARE(static_cast<unsigned char>(::majuscule(static_cast<char>(octet))), attendu);
    }

    // Lower case undoes upper case on each of the 256 bytes, and leaves alone the bytes
    // no letter turns into: an É that starts a reason after a colon becomes é, a × stays.
    void minusculeDefaitMajuscule() {
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            const char grande = ::majuscule(c);
            // Only a byte that has a capital is tested here: its capital must come back to it, and
            // lowering it again must change nothing. For 0xE9, minuscule(0xC9) is 0xE9 and
            // minuscule(0xE9) is 0xE9.
            if (grande != c) {
                QCOMPARE(static_cast<unsigned char>(::minuscule(grande)), b);
                QCOMPARE(::minuscule(c), c);
            }
        }
        QCOMPARE(::minuscule('\xC9'), '\xE9');
        QCOMPARE(::minuscule('\xD7'), '\xD7');
        QCOMPARE(::minuscule('1'), '1');
        // The loop above says nothing of bytes that are no letter's capital, so a count of all the
        // bytes minuscule changes catches a stray one. 0xC0 to 0xDE is 31 bytes, 30 without ×, and
        // the total is 60.
        int petites = 0;
        for (int b = 0; b < 256; ++b) {
            petites += ::minuscule(static_cast<char>(b)) != static_cast<char>(b);
        }
        QCOMPARE(petites, 26 + 30 + 4); // A-Z, À-Þ but ×, Š Œ Ž Ÿ
    }

    void laBarreSArreteASonMaximum() {
        TBarreProgression barre(nullptr);
        QCOMPARE(barre.value(), 0);
        for (int i = 0; i < 9; ++i) {
            barre.avancer(10);
        }
        QCOMPARE(barre.value(), 90);
        // The first of these two steps reaches 100 exactly; the second would make 110 and must
        // leave the bar where it is.
        barre.avancer(10);
        barre.avancer(10);
        QCOMPARE(barre.value(), 100);
    }

    void activerUneMinuterieActiveNeRelancePasSonDecompte() {
        TMinuterie m(nullptr, 2000, true);
        // The wait lets the countdown fall clearly below 2000, so that a restart would show: it
        // would bring the time left back above restant.
        QTest::qWait(60);
        const int restant = m.tempsRestant();
        QVERIFY(restant < 1960);
        m.fixerActif(true);
        QVERIFY(m.tempsRestant() <= restant);
        // Stopping and starting again is what gives a full countdown, hence more time left than
        // restant.
        m.fixerActif(false);
        QVERIFY(!m.actif());
        m.fixerActif(true);
        QVERIFY(m.tempsRestant() > restant);
    }

    void uneMinuterieActiveTopeJusquALArret() {
        TMinuterie m(nullptr, 1, true);
        int tops = 0;
        m.surTop = [&] {
            // The timer is stopped from inside its own handler, which must hold at once: with a
            // period of 1 ms, the 20 ms wait below leaves room for many more tops.
            if (++tops == 3) {
                m.fixerActif(false);
            }
        };
        QTRY_COMPARE(tops, 3);
        QTest::qWait(20);
        QCOMPARE(tops, 3);
    }

    void uneEtiquetteRendTousSesOctets() {
        TEtiquette etiquette(nullptr);
        // 8 MiB of text: texte() must give back the full length while text(), what the widget
        // draws, stays short. The label therefore has to keep its bytes apart from what it shows.
        const std::string long8Mio(8u << 20, 'Z');
        etiquette.fixerTexte(long8Mio);
        QCOMPARE(etiquette.texte().size(), long8Mio.size());
        QVERIFY(etiquette.text().size() < 10000); // shown cut short
        // Windows-1252 assigns no character to these five bytes, so they are the ones a detour
        // through displayed text would most easily lose.
        etiquette.fixerTexte("\x81\x8D\x8F\x90\x9D");
        QCOMPARE(etiquette.texte(), std::string("\x81\x8D\x8F\x90\x9D"));
    }

    void uneEtiquetteATailleAutoSAjusteASonTexte() {
        TEtiquette etiquette(nullptr);
        etiquette.setGeometry(67, 8, 16, 30);
        etiquette.fixerTailleAuto(true);
        etiquette.fixerTexte("12345");
        QCOMPARE(etiquette.x(), 67);
        // Only the width may follow the text; the left edge stays at 67, where setGeometry put it.
        const int large = etiquette.width();
        etiquette.fixerTexte("1");
        QVERIFY(etiquette.width() < large);
    }

    // A key its handler sets to 0 types nothing and reaches no character handler; the
    // others type as before.
    void uneToucheMiseAZeroNeTapeRien() {
        TSaisie saisie(nullptr);
        std::vector<std::uint16_t> vues;
        saisie.surToucheEnfoncee = [&](std::uint16_t& touche, Qt::KeyboardModifiers) {
            // The key is noted before it may be set to 0, so B appears in vues though it types
            // nothing. Keys arrive as capitals even when typed in lower case.
            vues.push_back(touche);
            if (touche == 'B') {
                touche = 0;
            }
        };
        int caracteres = 0;
        saisie.surCaractere = [&](char&) { ++caracteres; };
        QTest::keyClicks(&saisie, QStringLiteral("abc"));
        QCOMPARE(saisie.texte(), std::string("AC"));
        QCOMPARE(caracteres, 2);
        QCOMPARE(vues, (std::vector<std::uint16_t>{'A', 'B', 'C'}));
    }

    void leDialogueDOuvertureParleFrancaisEtPartDuDossierDonne() {
        QTemporaryDir dossier;
        QFile fichier(dossier.filePath(QStringLiteral("liste.txt")));
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write(QByteArray(7260, 'A'));
        // Closing writes out what QFile still buffers, so the dialog finds the file at its full
        // 7260 bytes.
        fichier.close();

        QString depart, taille, date;
        QElapsedTimer chrono;
        chrono.start();
        QTimer sonde;
        // The dialog's model fills in the background: look until the file shows.
        connect(&sonde, &QTimer::timeout, this, [&] {
            // The cast gives null while no file dialog is the active modal window, and the tick
            // then does nothing; the next one, 20 ms later, looks again.
            auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            const auto* vue = dialogue != nullptr ? dialogue->findChild<QTreeView*>() : nullptr;
            if (vue == nullptr) {
                return;
            }
            depart = dialogue->directory().absolutePath();
            const QAbstractItemModel* modele = vue->model();
            for (int rang = 0; rang < modele->rowCount(vue->rootIndex()); ++rang) {
                const QModelIndex nom = modele->index(rang, 0, vue->rootIndex());
                if (nom.data().toString() == QLatin1String("liste.txt")) {
                    // In Qt's file system model column 1 is the size and column 3 the date of the
                    // last change.
                    taille = nom.siblingAtColumn(1).data().toString();
                    date = nom.siblingAtColumn(3).data().toString();
                }
            }
            // Ten seconds without a size closes the dialog all the same; taille is then empty and
            // the comparison below fails instead of the test waiting on.
            if (!taille.isEmpty() || chrono.elapsed() > 10000) {
                dialogue->reject();
            }
        });
        sonde.start(20);
        QCOMPARE(boites().choisirFichier(nullptr, dossier.path()), QString()); // cancelled
        QCOMPARE(depart, QDir(dossier.path()).absolutePath());
        // 7260 / 1024 is 7.0898, shown with two decimals, a French comma and the French unit.
        QCOMPARE(taille, QStringLiteral("7,09 Kio"));
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"))
                     .match(date)
                     .hasMatch(),
                 qPrintable(date));
    }

    // Enter held down from the open dialog repeats into the box that answers the load:
    // the box stays until a key is pressed anew.
    void uneToucheTenueNeFermePasLaBoite() {
        QStringList vus;
        QTimer::singleShot(100, this, [&] {
            QWidget* boite = QApplication::activeModalWidget();
            QVERIFY(boite != nullptr);
            for (int i = 0; i < 5; ++i) {
                // The last argument marks the press as an auto-repeat, which is what a key held
                // down sends.
                QKeyEvent repete(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(boite->focusWidget(), &repete);
            }
            // sendEvent delivers at once, so the visibility read here already reflects the five
            // repeats. The keyClick after it is a fresh press and must close the box, or
            // afficherMessage would not return.
            vus.append(boite->isVisible() ? "visible" : "fermee");
            QTest::keyClick(boite->focusWidget(), Qt::Key_Return);
        });
        boites().afficherMessage(nullptr, QStringLiteral("fichier non trouvé"));
        QCOMPARE(vus, QStringList{"visible"});
    }

    // The box draws a French text as it is set: no line breaks before the colon, and a
    // title that has room beside the buttons a window manager adds to it.
    void laBoiteDessineLeTexteALaFrancaiseSousSonTitreEntier() {
        QString dessine;
        QString titre;
        int largeur = 0;
        QTimer::singleShot(100, this, [&] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(boite != nullptr);
            // What the checks need is copied out before accept(), since the box is not there to be
            // asked once afficherMessage has returned.
            dessine = boite->text();
            titre = boite->windowTitle();
            largeur = boite->width();
            boite->accept();
        });
        // As short as the shortest the game says, "fichier non trouvé".
        boites().afficherMessage(nullptr, QStringLiteral("Erreur : EIO."));
        QCOMPARE(dessine, QStringLiteral("Erreur\u00A0: EIO."));
        QCOMPARE(titre, QStringLiteral("Tarvello"));
        QFont gras = QApplication::font();
        gras.setBold(true);
        const QFontMetrics titreGras(gras);
        // The title, an icon and four buttons each as wide as a line is high, and margins.
        QVERIFY2(largeur >= titreGras.horizontalAdvance(titre) + 8 * titreGras.height(),
                 qPrintable(QString::number(largeur)));
    }

    // The margins read left, top, right, bottom. At 144 dpi the ratio to 96 is 1.5, so 1280 x 800
    // gives 853 x 533. The row without a frame is exactly twice the 541 x 345 drawing.
    void lEchelleQuiTientEstLaPlusGrande_data() {
        QTest::addColumn<QMargins>("cadre");
        QTest::addColumn<QSize>("disponible");
        const QMargins openbox(1, 20, 1, 1);
        QTest::newRow("800 x 600") << openbox << QSize(800, 600);
        QTest::newRow("640 x 480") << openbox << QSize(640, 480);
        QTest::newRow("1280 x 800 a 144 dpi") << openbox << QSize(853, 533);
        QTest::newRow("barre de 32 en haut") << QMargins(4, 37, 4, 4) << QSize(1024, 736);
        QTest::newRow("sans cadre") << QMargins() << QSize(1082, 690);
        QTest::newRow("grand ecran") << openbox << QSize(3840, 2160);
    }

    // At the scale found, the window's rounded size and its frame fit; a thousandth
    // more, and they no longer do.
    void lEchelleQuiTientEstLaPlusGrande() {
        QFETCH(QMargins, cadre);
        QFETCH(QSize, disponible);
        const QSize dessin(541, 345);
        // Either side may be the limit. With the openbox frame, 800 x 600 leaves 798 x 579: the
        // width allows about 1.475 and the height 1.678, so the width decides. On 853 x 533 the
        // height decides, 512 / 345 being about 1.484.
        auto tient = [&](double echelle) {
            const QSize taille(static_cast<int>(std::lround(dessin.width() * echelle)),
                               static_cast<int>(std::lround(dessin.height() * echelle)));
            return QRect(QPoint(), disponible).contains(QRect(QPoint(), taille.grownBy(cadre)));
        };
        const double echelle = echelleQuiTient(dessin, cadre, disponible);
        QVERIFY2(tient(echelle), qPrintable(QString::number(echelle)));
        QVERIFY2(!tient(echelle + 0.001), qPrintable(QString::number(echelle)));
    }

    void uneFenetreTropGrandePourLEcranGardeSonDessin() {
        // The screen is smaller than the drawing itself, yet the scale stays at 1 and does not
        // shrink it.
        QCOMPARE(echelleQuiTient(QSize(541, 345), QMargins(1, 20, 1, 1), QSize(500, 300)), 1.0);
    }

    // gardee tells whether the hue already contrasts enough with the background to be returned
    // untouched. Dark and light backgrounds both appear, since the way out is lighter on one and
    // darker on the other.
    void uneCouleurIllisibleSEclaircitOuSAssombrit_data() {
        QTest::addColumn<QColor>("teinte");
        QTest::addColumn<QColor>("fond");
        QTest::addColumn<bool>("gardee");
        QTest::newRow("bleu sur clair") << QColor(Qt::blue) << QColor(0xEF, 0xEF, 0xEF) << true;
        QTest::newRow("bleu sur sombre") << QColor(Qt::blue) << QColor(0x35, 0x35, 0x35) << false;
        QTest::newRow("rouge sur noir") << QColor(Qt::red) << QColor(Qt::black) << true;
        QTest::newRow("jaune sur blanc") << QColor(Qt::yellow) << QColor(Qt::white) << false;
        QTest::newRow("bleu sur bleu") << QColor(Qt::blue) << QColor(Qt::blue) << false;
        QTest::newRow("gris sur gris")
            << QColor(0x77, 0x77, 0x77) << QColor(0x80, 0x80, 0x80) << false;
    }

    void uneCouleurIllisibleSEclaircitOuSAssombrit() {
        QFETCH(QColor, teinte);
        QFETCH(QColor, fond);
        QFETCH(bool, gardee);
        const QColor lisible = couleurLisible(teinte, fond, 3.0);
        QVERIFY2(contraste(lisible, fond) >= 3.0, qPrintable(lisible.name()));
        // This holds both ways: a readable hue must come back identical, and an unreadable one
        // must come back changed.
        QCOMPARE(lisible == teinte, gardee);
        if (!gardee) { // no further from the hue than it needs to be
            QVERIFY(contraste(lisible, fond) < 3.1);
        }
    }
};

// QTEST_MAIN creates the QApplication before any slot runs; the widgets, fonts and modal boxes
// above need it.
QTEST_MAIN(TestPlateforme)
#include "TestPlateforme.moc"
