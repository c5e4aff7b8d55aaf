// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AvecLeJeu.h"
#include "AvecPartie.h"
#include "Couleurs.h"
#include "Texte.h"
#include "Textes.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QScreen>
#include <QTextLayout>
#include <QWindow>
#include <QtTest>
#include <cmath>

namespace {

// The pixels of an image that differ from its corner, which shows the background.
QRect encre(const QImage& image) {
    // The corner stands for the background, so the result holds only for widgets that draw nothing
    // at (0, 0). Every pixel of another colour counts, even the palest edge of a smoothed letter.
    const QRgb fond = image.pixel(0, 0);
    QRect boite;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != fond) {
                // A default QRect is null, and uniting it with another gives that other one, so
                // the first pixel found starts the box without a special case.
                boite |= QRect(x, y, 1, 1);
            }
        }
    }
    // An image of one colour gives a null rectangle; callers test isEmpty() to tell a blank
    // drawing from a correct one.
    return boite;
}

// Puts a palette in use for the whole program until it goes, as a theme does.
class PaletteInstallee {
public:
    // The palette in use is copied in the initialiser, before the body replaces it; the other way
    // round, the destructor would put the new one back.
    explicit PaletteInstallee(const QPalette& p) : precedente(QApplication::palette()) {
        QApplication::setPalette(p);
    }
    // Runs at the end of the test function, even when a failed check returns early, so the next
    // test finds the usual palette. The window still exists then, as cleanup() comes later.
    ~PaletteInstallee() { QApplication::setPalette(precedente); }

private:
    QPalette precedente;
};

// The desktop's font, as GNOME's and KDE's settings give it through Qt's platform
// theme, at the given size until it goes.
class PoliceDuBureau {
public:
    explicit PoliceDuBureau(double points) : precedente(QApplication::font()) {
        // Starts from a copy of the current font, so that only the size changes and the family
        // stays the same.
        QFont bureau = precedente;
        bureau.setPointSizeF(points);
        QApplication::setFont(bureau);
    }
    // The application's font is shared by the whole program: left in place, it would change the
    // scale of the windows that later tests open.
    ~PoliceDuBureau() { QApplication::setFont(precedente); }

private:
    QFont precedente;
};

} // namespace

// Checks the window's look and behaviour on the real widgets: geometry, scale, colours, focus,
// accessibility and text layout. The inherited init() and cleanup() run around every test
// function, and around every row of those with a _data function, so each starts on a new, active
// window and none depends on another.
class TestFenetre : public AvecPartie {
    Q_OBJECT

    // A new game, whose window takes the desktop's font as it is now.
    Tecran& refaireLaPartie() {
        // Destroyed first on purpose: a plain assignment would build the second game while the
        // first still lived, with two windows and two sets of scripted dialogs and draws at once.
        partie.reset();
        partie = std::make_unique<Partie>();
        return *partie->fenetre;
    }

private slots:
    // The state before any list is loaded: only B_commencer is disabled, and the value labels are
    // blank although vies is already 3 and score 0.
    void aDemarrageToutEstPretPourUnChargement() {
        Tecran& e = *partie->fenetre;
        QCOMPARE(e.windowTitle(), QStringLiteral("Tarvello"));
        QVERIFY(!e.B_commencer->isEnabled());
        QVERIFY(e.B_charger->isEnabled());
        QVERIFY(e.B_verifier->isEnabled());
        for (TEtiquette* l : std::initializer_list<TEtiquette*>{
                 e.L_Score, e.L_vies, e.L_lettresFournies, e.L_commentaire}) {
            QCOMPARE(l->text(), QString());
        }
        QVERIFY(e.L_commentaire->isHidden());
        QCOMPARE(e.E_motUtil->text(), QString());
        QCOMPARE(vies, 3);
        QCOMPARE(score, 0);
        // Focus exists only in an active window, which Partie waits for and init() checks through
        // prete.
        QCOMPARE(QApplication::focusWidget(), e.E_motUtil);
    }

    void laFenetreAUneTailleFixe() {
        Tecran& e = *partie->fenetre;
        QCOMPARE(e.size(), QSize(541, 345));
        // Equal minimum and maximum sizes are what stops the user and the window manager from
        // resizing it.
        QCOMPARE(e.minimumSize(), e.maximumSize());
        QVERIFY(!(e.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(e.windowFlags() & Qt::WindowMinimizeButtonHint));
    }

    // A window of fixed size is never maximised, whatever asks: under Wayland, the
    // title bar Qt draws itself has a maximise button, which asks the window this way.
    void laFenetreNeSeMaximisePas() {
        Tecran& e = *partie->fenetre;
        const QSize avant = e.size();
        // Asks the QWindow directly, without passing through the widget; showMaximized() below
        // takes the widget's own path, so both ways in are covered.
        e.windowHandle()->setWindowStates(Qt::WindowMaximized);
        // The platform may answer a change of state later, through events; without this wait the
        // checks could read the state before any change had arrived.
        QTest::qWait(50);
        QVERIFY(!(e.windowHandle()->windowStates() & Qt::WindowMaximized));
        QVERIFY(!(e.windowState() & Qt::WindowMaximized));
        QCOMPARE(e.size(), avant);
        e.showMaximized();
        QTest::qWait(50);
        QVERIFY(!(e.windowHandle()->windowStates() & Qt::WindowMaximized));
        QCOMPARE(e.size(), avant);
    }

    // The desktop's font, as GNOME's and KDE's settings give it through Qt's platform
    // theme: at its usual sizes the window is as specified; larger, the whole window
    // grows in proportion, its fonts with it, and every caption still fits.
    void laFenetreSuitLaTailleDuTexteDuBureau_data() {
        QTest::addColumn<double>("points");
        // The expected scale is points / 11, and never below 1: 9 and 10 points give 1, 16.5 gives
        // 1.5 and 22 gives 2.
        QTest::addColumn<double>("echelle");
        QTest::newRow("Qt, 9 points") << 9.0 << 1.0;
        QTest::newRow("KDE, 10 points") << 10.0 << 1.0;
        QTest::newRow("GNOME, 11 points") << 11.0 << 1.0;
        QTest::newRow("16,5 points") << 16.5 << 1.5;
        QTest::newRow("22 points") << 22.0 << 2.0;
    }

    void laFenetreSuitLaTailleDuTexteDuBureau() {
        QFETCH(double, points);
        QFETCH(double, echelle);
        // Must be in place before refaireLaPartie(), since the window that init() opened was built
        // with the font in use before. Being a named local, it lasts until the end of the test.
        const PoliceDuBureau police(points);
        Tecran& e = refaireLaPartie();
        // Halves round away from zero: at scale 1.5 the width 541 becomes 811.5, hence 812, and
        // the 21 pixel letters become 31.5, hence 32.
        auto a = [&](int pixels) { return static_cast<int>(std::lround(pixels * echelle)); };
        QCOMPARE(e.size(), QSize(a(541), a(345)));
        QCOMPARE(e.E_motUtil->geometry(), QRect(a(8), a(152), a(289), a(31)));
        QCOMPARE(e.GroupBox2->geometry(), QRect(a(336), a(24), a(193), a(273)));
        // QFontInfo tells the size of the font really used, where QFont would only repeat the size
        // asked for.
        QCOMPARE(QFontInfo(e.L_lettresFournies->font()).pixelSize(), a(21));
        for (QPushButton* bouton : {e.B_charger, e.B_commencer, e.B_verifier}) {
            const int texte = bouton->fontMetrics().horizontalAdvance(bouton->text());
            QVERIFY2(texte < bouton->width(), qPrintable(bouton->text()));
        }
    }

    // At every size of the desktop's text, each caption shows whole: measured in its
    // font, and drawn, the same ink as in a label wide enough for any font. A bitmap
    // font has strikes of a few sizes only, wider than the box laid out for the
    // outline font of the others: none is taken.
    void chaqueLegendeSeVoitEntiere_data() {
        QTest::addColumn<double>("points");
        // Counts in half points, so the sizes go from 9 to 24 in steps of 0.5 with an exact
        // integer loop: 31 rows.
        for (int demis = 18; demis <= 48; ++demis) {
            QTest::newRow(qPrintable(QString::number(demis / 2.0))) << demis / 2.0;
        }
    }

    void chaqueLegendeSeVoitEntiere() {
        QFETCH(double, points);
        const PoliceDuBureau police(points);
        Tecran& e = refaireLaPartie();
        for (TEtiquette* legende : {e.StaticText1, e.StaticText2}) {
            const QString texte = legende->text();
            const QFontInfo choisie(legende->font());
            // A font that is not smoothly scalable has only fixed sizes, and its captions could
            // then be wider than the box at some scales.
            QVERIFY2(QFontDatabase::isSmoothlyScalable(choisie.family(), choisie.styleName()),
                     qPrintable(choisie.family()));
            QVERIFY2(legende->fontMetrics().horizontalAdvance(texte) <=
                         legende->contentsRect().width(),
                     qPrintable(texte));
            // The reference: same text, font and height, but three times the width, so that
            // nothing is cut off at the right.
            TEtiquette large(nullptr, versOctets(texte));
            large.setFont(legende->font());
            large.resize(legende->width() * 3, legende->height());
            const QRect entiere = encre(large.grab().toImage());
            const QRect montree = encre(legende->grab().toImage());
            // Equal boxes mean the same position and extent, so a clipped last letter makes
            // montree narrower and fails. The second condition is needed because two blank images
            // would also be equal.
            QVERIFY2(montree == entiere && !montree.isEmpty(),
                     qPrintable(QStringLiteral("%1: %2 of %3 pixels wide, in %4")
                                    .arg(texte)
                                    .arg(montree.width())
                                    .arg(entiere.width())
                                    .arg(choisie.family())));
        }
        for (QPushButton* bouton : {e.B_charger, e.B_commencer, e.B_verifier}) {
            QVERIFY2(bouton->fontMetrics().horizontalAdvance(bouton->text()) < bouton->width(),
                     qPrintable(bouton->text()));
        }
        for (QGroupBox* groupe : {e.GroupBox1, e.GroupBox2}) {
            QVERIFY2(groupe->fontMetrics().horizontalAdvance(groupe->title()) < groupe->width(),
                     qPrintable(groupe->title()));
        }
    }

    // A larger request than the screen holds stops at the largest scale that keeps the
    // window and a window manager's frame on it, fonts included.
    void laFenetreSArreteOuLEcranSArrete() {
        const PoliceDuBureau police(48);
        Tecran& e = refaireLaPartie();
        const QSize disponible = e.screen()->availableGeometry().size();
        const QMargins cadre = TFiche::cadrePresume;
        auto avecCadre = [&](QSize s) { return s.grownBy(cadre); };
        // At 48 points the unlimited width would be 541 * 48 / 11, or 2360; a smaller one proves
        // that the screen's limit was applied.
        QVERIFY(e.width() < 541 * 48 / 11);
        QVERIFY2(QRect(QPoint(), disponible).contains(QRect(QPoint(), avecCadre(e.size()))),
                 qPrintable(QStringLiteral("%1x%2").arg(e.width()).arg(e.height())));
        // The window must fit with its frame, yet one per cent more must not: together the two
        // checks show that the scale is the largest possible, to within that one per cent.
        const QSize unPeuPlus = e.size() * 1.01;
        QVERIFY(!QRect(QPoint(), disponible).contains(QRect(QPoint(), avecCadre(unPeuPlus))));
        // Everything at the same scale as the window, to a pixel's rounding.
        const double echelle = e.width() / 541.0;
        const QRect barre = e.ProgressBar1->geometry();
        // The reference position and size of the bar, multiplied by the scale found from the
        // window's own width, as the limit depends on the screen the test runs on.
        const QRect attendue(QPoint(8, 304) * echelle, QSize(521, 25) * echelle);
        for (auto [vu, voulu] :
             {std::pair{barre.left(), attendue.left()}, std::pair{barre.top(), attendue.top()},
              std::pair{barre.right(), attendue.right()},
              std::pair{barre.bottom(), attendue.bottom()}}) {
            // Two pixels are allowed because position and size are each rounded, and echelle
            // itself comes from a width already rounded.
            QVERIFY2(std::abs(vu - voulu) <= 2, qPrintable(QString::number(vu)));
        }
        QVERIFY(std::abs(QFontInfo(e.L_lettresFournies->font()).pixelSize() - 21 * echelle) <= 1);
    }

    void laFenetreSOuvreEn455_40SiElleYTient() {
        Tecran& e = *partie->fenetre;
        const QRect disponible = e.screen()->availableGeometry();
        // frameGeometry() includes the window manager's frame, so the title bar has to be on the
        // screen too.
        QVERIFY2(disponible.contains(e.frameGeometry()), "the window leaves the screen");
        if (disponible.contains(QRect(455, 40, 541, 345))) {
            QCOMPARE(e.pos(), QPoint(455, 40));
        } else {
            // On a smaller screen the window can only have been moved left or up from the wanted
            // place.
            QVERIFY(e.x() < 455 || e.y() < 40);
        }
    }

    void placeDansLEcran_data() {
        QTest::addColumn<QRect>("disponible");
        QTest::addColumn<QPoint>("place");
        const QPoint voulue(455, 40);
        QTest::newRow("grand ecran") << QRect(0, 0, 1920, 1080) << voulue;
        // The exact limit: 455 + 541 = 996 and 40 + 345 = 385, so the window touches both edges
        // and is not moved.
        QTest::newRow("juste assez") << QRect(0, 0, 996, 385) << voulue;
        // Too narrow for 455, so the right edges are aligned: 800 - 541 = 259. The height is
        // enough, and y stays at 40.
        QTest::newRow("800 x 600") << QRect(0, 0, 800, 600) << QPoint(259, 40);
        QTest::newRow("1280 x 800 a l'echelle 2") << QRect(0, 0, 640, 400) << QPoint(99, 40);
        // The available area starts at y = 60, below the wanted 40, so the window is pushed down
        // to 60.
        QTest::newRow("barre en haut") << QRect(0, 60, 1280, 740) << QPoint(455, 60);
        QTest::newRow("barre a gauche d'un petit ecran")
            << QRect(70, 0, 730, 600) << QPoint(259, 40);
        // Aligning the right edge would give 500 - 541 = -41; the left and top edges win, which
        // keeps the window's corner visible.
        QTest::newRow("trop petit") << QRect(0, 0, 500, 300) << QPoint(0, 0);
        // The wanted x of 455 lies left of this screen, which starts at 1920, so x moves to its
        // left edge.
        QTest::newRow("second ecran") << QRect(1920, 0, 1280, 1024) << QPoint(1920, 40);
    }

    void placeDansLEcran() {
        QFETCH(QRect, disponible);
        QFETCH(QPoint, place);
        // The leading :: is needed because this test function has the same name as the function it
        // checks and hides it.
        QCOMPARE(::placeDansLEcran(QRect(455, 40, 541, 345), disponible), place);
    }

    void lesControlesSontALeurPlace() {
        Tecran& e = *partie->fenetre;
        // Positions are relative to each widget's parent, so two labels can both be at (1, 1)
        // without lying at the same place in the window.
        QCOMPARE(e.GroupBox1->geometry(), QRect(8, 24, 305, 273));
        QCOMPARE(e.GroupBox2->geometry(), QRect(336, 24, 193, 273));
        QCOMPARE(e.B_charger->geometry(), QRect(8, 32, 113, 25));
        QCOMPARE(e.B_commencer->geometry(), QRect(184, 32, 113, 25));
        QCOMPARE(e.E_motUtil->geometry(), QRect(8, 152, 289, 31));
        QCOMPARE(e.B_verifier->geometry(), QRect(80, 216, 129, 33));
        QCOMPARE(e.L_lettresFournies->geometry(), QRect(1, 1, 287, 47));
        QCOMPARE(e.L_commentaire->geometry(), QRect(1, 1, 175, 47));
        QCOMPARE(e.ProgressBar1->geometry(), QRect(8, 304, 521, 25));
        QCOMPARE(e.GroupBox1->title(), QStringLiteral(" Jeu "));
        QCOMPARE(e.GroupBox2->title(), QStringLiteral(" Infos "));
        QCOMPARE(e.StaticText1->text(), QStringLiteral("Score"));
        QCOMPARE(e.StaticText2->text(), QStringLiteral("Essais"));
        QCOMPARE(e.ProgressBar1->value(), 0);
    }

    // Blue and red as they are where they read at 4.5:1, as text must; otherwise a
    // shade of them that does.
    void lesValeursRestentLisiblesDansToutTheme_data() {
        QTest::addColumn<QColor>("fond");
        QTest::addColumn<bool>("bleuPur");
        QTest::addColumn<bool>("rougePur");
        QTest::newRow("clair, celui de Qt") << QColor(0xEF, 0xEF, 0xEF) << true << false;
        // On white, pure blue reaches about 8.6:1 but pure red only about 4.0:1, just short of
        // 4.5, so red has to be darkened.
        QTest::newRow("blanc") << QColor(Qt::white) << true << false;
        QTest::newRow("Adwaita sombre") << QColor(0x35, 0x35, 0x35) << false << false;
        QTest::newRow("sombre fonce") << QColor(0x24, 0x24, 0x24) << false << false;
        // The reverse of white: on black, red reaches about 5.3:1 and blue only 2.4:1.
        QTest::newRow("noir") << QColor(Qt::black) << false << true;
        // The hard case: on middle grey neither pure colour comes near 4.5:1, so both have to
        // change.
        QTest::newRow("gris moyen") << QColor(0x80, 0x80, 0x80) << false << false;
    }

    void lesValeursRestentLisiblesDansToutTheme() {
        QFETCH(QColor, fond);
        QFETCH(bool, bleuPur);
        QFETCH(bool, rougePur);
        QPalette theme(fond);
        theme.setColor(QPalette::Window, fond);
        const PaletteInstallee installee(theme);
        Tecran& e = *partie->fenetre;
        // The labels start empty; they need some text for the pixel check at the end to find
        // anything.
        e.L_Score->fixerTexte("12");
        e.L_vies->fixerTexte("3");
        QTRY_COMPARE(e.palette().color(QPalette::Window), fond); // delivered as an event
        for (auto [valeur, teinte, teinteHsv, pure] :
             {std::tuple{e.L_Score, QColor(Qt::blue), 240, bleuPur},
              std::tuple{e.L_vies, QColor(Qt::red), 0, rougePur}}) {
            const QColor couleur = valeur->palette().color(QPalette::WindowText);
            QCOMPARE(valeur->palette().color(QPalette::Window), fond);
            QVERIFY2(contraste(couleur, fond) >= 4.5, qPrintable(couleur.name()));
            if (pure) {
                QCOMPARE(couleur, teinte);
            } else {
                const int ecart = std::abs(couleur.hsvHue() - teinteHsv);
                // Hue is an angle, so the distance is taken the short way round: a red at 355 is
                // 355 away from 0 by subtraction, but 5 on the circle.
                QVERIFY2(std::min(ecart, 360 - ecart) <= 10, qPrintable(couleur.name()));
            }
            // And in the pixels the player sees.
            const QImage image = valeur->grab().toImage();
            bool lu = false;
            for (int y = 0; y < image.height() && !lu; ++y) {
                for (int x = 0; x < image.width() && !lu; ++x) {
                    // One pixel at the full ratio is enough, since the smoothed edges of letters
                    // are paler than the colour itself. This catches a label whose palette is
                    // right but which draws with something else.
                    lu = contraste(image.pixelColor(x, y), fond) >= 4.5;
                }
            }
            QVERIFY(lu);
        }
    }

    void toutesLesLettresDUneCleSeVoient_data() {
        QTest::addColumn<QString>("cle");
        QTest::addColumn<int>("nbLignes"); // at most, for the longest
        QTest::newRow("4 lettres") << QStringLiteral("ACHT") << 1;
        QTest::newRow("12 lettres") << QStringLiteral("ABCDEEILMNOR") << 1;
        QTest::newRow("ANTICONSTITUTIONNELLEMENT")
            << QStringLiteral("ACEEEIIILLMNNNNNOOSTTTTTU") << 2;
        QTest::newRow("accents larges") << QStringLiteral("ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ") << 2;
        QTest::newRow("40 lettres") << QString(40, QLatin1Char('W')) << 2;
        QTest::newRow("60 lettres") << QString(60, QLatin1Char('M')) << 3;
    }

    void toutesLesLettresDUneCleSeVoient() {
        QFETCH(QString, cle);
        QFETCH(int, nbLignes);
        Tecran& e = *partie->fenetre;
        TEtiquetteAjustee& l = *e.L_lettresFournies;
        l.fixerTexte(versOctets(cle));
        QCOMPARE(l.text(), cle);
        // The lines put end to end must give the key back, so no letter is lost or doubled where
        // it wraps.
        QCOMPARE(l.textesDesLignes().join(QString()), cle);
        QVERIFY(l.lignes().size() <= nbLignes);
        // The label's area less its own margin on each side; both the computed lines and the drawn
        // ink must stay inside.
        const QRectF zone = QRectF(l.rect()).adjusted(l.marge, l.marge, -l.marge, -l.marge);
        for (const QRectF& ligne : l.lignes()) {
            QVERIFY2(zone.contains(ligne), "a line leaves the label");
        }
        if (l.lignes().size() == 1) {
            QCOMPARE(l.policeMontree().pixelSize(), 21); // keys that fit keep their font
        }
        // lignes() is only what the label reports; the grabbed image checks what it really draws.
        const QRect ink = encre(l.grab().toImage());
        QVERIFY(!ink.isEmpty());
        QVERIFY2(zone.contains(QRectF(ink)), "letters touch the edge");
    }

    void entreePresseLeBoutonQuiALeFocus_data() {
        QTest::addColumn<QString>("bouton");
        QTest::newRow("Nouveau jeu") << QStringLiteral("B_charger");
        QTest::newRow("Commencer") << QStringLiteral("B_commencer");
        QTest::newRow("Verifier") << QStringLiteral("B_verifier");
    }

    void entreePresseLeBoutonQuiALeFocus() {
        QFETCH(QString, bouton);
        Tecran& e = *partie->fenetre;
        partie->charger(partie->liste("liste.txt", "CHAT TACH RAT"));
        partie->commencer("ACHT");
        // Loading the list above has already shown the dialog once; clearing the record leaves
        // only the showings caused by the keys.
        partie->boites.dossiers.clear();
        TBouton* b = bouton == QLatin1String("B_charger")     ? e.B_charger
                     : bouton == QLatin1String("B_commencer") ? e.B_commencer
                                                              : e.B_verifier;
        int clics = 0;
        connect(b, &QPushButton::clicked, this, [&] { ++clics; });
        b->setFocus();
        // Used when B_commencer is pressed, which draws new letters; the other two buttons leave
        // it unused.
        partie->hasard.prevoir({numeroCase("ART")});
        QTest::keyClick(b, Qt::Key_Return);
        QCOMPARE(clics, 1);
        // The keypad's Enter is a different key for Qt from the main Return, so it is tried
        // separately.
        QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(clics, 2);
        if (b == e.B_charger) {
            // No file name is left in the script, so both dialogs are cancelled and the loaded
            // list stays.
            QCOMPARE(partie->boites.dossiers.size(), 2); // the dialog was shown
        } else if (b == e.B_verifier) {
            // The entry was never filled in, and each empty word costs a try: 3 - 2 = 1.
            QCOMPARE(e.L_vies->text(), QStringLiteral("1")); // two empty words checked
        }
        // Space comes last because for B_verifier it spends the remaining try, after L_vies has
        // been read.
        QTest::keyClick(b, Qt::Key_Space);
        QCOMPARE(clics, 3);
    }

    void tabSuitLOrdreEtSauteLesBoutonsInactifs() {
        Tecran& e = *partie->fenetre;
        auto tab = [&] {
            // Sent to the window and not to a widget, so that Qt delivers it to whichever control
            // has the focus at that moment, as with a real keyboard.
            QTest::keyClick(e.windowHandle(), Qt::Key_Tab);
            return QApplication::focusWidget();
        };
        QCOMPARE(tab(), e.B_charger); // B_commencer is disabled
        QCOMPARE(tab(), e.B_verifier);
        QCOMPARE(tab(), e.E_motUtil);
        // Enabled by hand, without loading a list, to show that the button takes its place between
        // the entry and B_charger.
        e.B_commencer->setEnabled(true);
        QCOMPARE(tab(), e.B_commencer);
        QCOMPARE(tab(), e.B_charger);
    }

    void seulsLaSaisieEtLesBoutonsPrennentLeFocus() {
        Tecran& e = *partie->fenetre;
        const QList<QWidget*> prenants = {e.E_motUtil, e.B_commencer, e.B_charger, e.B_verifier};
        for (QWidget* w : e.findChildren<QWidget*>()) {
            // Compares both ways: a control of the list that refuses the focus fails, and so does
            // any other widget that accepts it.
            QCOMPARE(w->focusPolicy() != Qt::NoFocus, prenants.contains(w));
        }
    }

    void chaqueControleSeNommeParSaClasse() {
        Tecran& e = *partie->fenetre;
        const QList<QPair<const QObject*, const char*>> controles = {
            {&e, "Tecran"},
            {partie->module.get(), "TDM1"},
            {partie->module->Timer_start, "TMinuterie"},
            {e.B_charger, "TBouton"},
            {e.E_motUtil, "TSaisie"},
            {e.GroupBox1, "TGroupe"},
            {e.Panel1, "TPanneau"},
            {e.L_Score, "TEtiquette"},
            {e.L_lettresFournies, "TEtiquetteAjustee"},
            {e.ProgressBar1, "TBarreProgression"},
        };
        for (const auto& [controle, classe] : controles) {
            // className() gives the nearest class declared with Q_OBJECT, so a class that lost the
            // macro would show its base's name here.
            QCOMPARE(controle->metaObject()->className(), classe);
        }
        QCOMPARE(qobject_cast<TEtiquette*>(e.L_lettresFournies), e.L_lettresFournies);
    }

    // What a screen reader finds: the frame of an application's window, and panels named
    // by their captions without the spaces that set them off from the frame.
    void leLecteurDEcranVoitUnCadreEtDesPanneauxNommes() {
        Tecran& e = *partie->fenetre;
        QAccessibleInterface* fenetre = QAccessible::queryAccessibleInterface(&e);
        QVERIFY(fenetre != nullptr);
        QCOMPARE(fenetre->role(), QAccessible::Window);
        QCOMPARE(fenetre->text(QAccessible::Name), QStringLiteral("Tarvello"));
        for (auto [groupe, nom] :
             {std::pair{e.GroupBox1, "Jeu"}, std::pair{e.GroupBox2, "Infos"}}) {
            QAccessibleInterface* panneau = QAccessible::queryAccessibleInterface(groupe);
            QCOMPARE(panneau->role(), QAccessible::Grouping);
            QCOMPARE(panneau->text(QAccessible::Name), QString::fromLatin1(nom));
            QCOMPARE(groupe->title(), QStringLiteral(" %1 ").arg(QLatin1String(nom)));
        }
    }

    void laFenetreSeFermeSansRienDemander() {
        Tecran& e = *partie->fenetre;
        QVERIFY(e.close());
        // Closing only hides the window, which partie still owns, so it can be read afterwards.
        QVERIFY(!e.isVisible());
        QVERIFY(partie->boites.messages.isEmpty());
    }

    // French typography: no comment is drawn with its "!" alone on a line, while the
    // text the game holds, and the screen reader reads, keeps its plain space.
    void leCommentaireNeLaissePasSaPonctuationSeule_data() {
        QTest::addColumn<QString>("texte");
        for (const char* t :
             {textes::bravo, textes::jeuTermine, textes::pasLePlusLong, textes::motInconnu}) {
            QTest::newRow(qPrintable(versUnicode(t))) << versUnicode(t);
        }
        QTest::newRow("deux-points et point-virgule") << QStringLiteral("Essais : 2 ; score ?");
    }

    void leCommentaireNeLaissePasSaPonctuationSeule() {
        QFETCH(QString, texte);
        TEtiquette& commentaire = *partie->fenetre->L_commentaire;
        commentaire.fixerTexte(versOctets(texte));
        // texte() gives the game's own wording, while text() gives what is drawn, with U+00A0
        // before the punctuation; the checks below keep the two apart.
        QCOMPARE(versUnicode(commentaire.texte()), texte);
        QCOMPARE(QAccessible::queryAccessibleInterface(&commentaire)->text(QAccessible::Name),
                 texte);
        QCOMPARE(QString(commentaire.text()).replace(QChar(0x00A0), u' '), texte);
        // Laid out as the label does it, in its font and width.
        QTextLayout miseEnPage(commentaire.text(), commentaire.font());
        QTextOption option;
        // Breaks between words where possible, and inside one only when it is wider than the line.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        miseEnPage.setTextOption(option);
        miseEnPage.beginLayout();
        for (QTextLine ligne = miseEnPage.createLine(); ligne.isValid();
             ligne = miseEnPage.createLine()) {
            // The width decides which characters the line takes, so it must be set before
            // textStart() is used and before the next line is created.
            ligne.setLineWidth(commentaire.contentsRect().width());
            const QString debut = commentaire.text().mid(ligne.textStart(), 1);
            QVERIFY2(!QStringView(u"!?:;").contains(debut.front()), qPrintable(commentaire.text()));
        }
        miseEnPage.endLayout();
    }

    void lesEspacesAvantLaPonctuationNeSeCoupentPas_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("dessine");
        QTest::newRow("!") << "trouvé !"
                           << "trouvé\u00A0!";
        QTest::newRow("? : ;") << "a ? b : c ; d"
                               << "a\u00A0? b\u00A0: c\u00A0; d";
        QTest::newRow("sans espace") << "a! b,c"
                                     << "a! b,c";
        // Only the space next to the mark becomes unbreakable; the line may still break at the
        // first one.
        QTest::newRow("deux espaces") << "a  !"
                                      << "a \u00A0!";
        QTest::newRow("en tete") << " !"
                                 << "\u00A0!";
        QTest::newRow("vide") << ""
                              << "";
    }

    void lesEspacesAvantLaPonctuationNeSeCoupentPas() {
        QFETCH(QString, texte);
        QFETCH(QString, dessine);
        QCOMPARE(sansCoupureAvantLaPonctuation(texte), dessine);
    }

    void lesEtiquettesNInterpretentPasDeBalises() {
        Tecran& e = *partie->fenetre;
        // With QLabel's default automatic format, this text would be taken for rich text and shown
        // as a bold A without its tags.
        e.L_lettresFournies->fixerTexte("<b>A</b>");
        QCOMPARE(e.L_lettresFournies->textFormat(), Qt::PlainText);
        QCOMPARE(e.L_commentaire->textFormat(), Qt::PlainText);
    }
};

// The macro creates the application before the test object, as Qt requires before any widget
// exists. The .moc file follows because a Q_OBJECT class defined in a .cpp file needs its
// generated code included after it.
TARVELLO_TEST_MAIN(TestFenetre)
#include "TestFenetre.moc"
