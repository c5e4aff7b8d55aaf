// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole window, frame included, on the screen of whatever size the X server has
// (SousXvfb.sh, TARVELLO_ECRAN), and so is the open dialog: the frame read back from
// the window manager, as the player sees it. Under a larger desktop font or text
// resolution (SousGnome.sh, TARVELLO_POLICE, TARVELLO_DPI) the window grows as far as
// the screen holds its frame, and no further. The screen with the dialog on it is kept
// in TARVELLO_CAPTURES when it names a folder.

#include "AvecLeJeu.h"
#include "DM.h"
#include "View.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QtTest>
#include <cmath>

namespace {

QString sortieDe(const QString& programme, const QStringList& arguments) {
    QProcess p;
    p.start(programme, arguments);
    return p.waitForFinished(10000) ? QString::fromLatin1(p.readAllStandardOutput()) : QString();
}

// The window's frame on the screen, as the window manager drew it; empty until the
// manager has framed it.
QRect cadre(const QWidget& fenetre) {
    const QString id = QString::number(fenetre.winId());
    const QString extents =
        sortieDe(QStringLiteral("xprop"), {QStringLiteral("-id"), id, "_NET_FRAME_EXTENTS"});
    const qsizetype egal = extents.indexOf(u'=');
    if (egal < 0) {
        return {};
    }
    const QStringList bords = extents.mid(egal + 1).split(u',');
    if (bords.size() != 4) {
        return {};
    }
    const int gauche = bords[0].trimmed().toInt(), droite = bords[1].trimmed().toInt();
    const int haut = bords[2].trimmed().toInt(), bas = bords[3].trimmed().toInt();
    int x = 0, y = 0, largeur = 0, hauteur = 0;
    for (const QString& ligne :
         sortieDe(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}).split(u'\n')) {
        const QString valeur = ligne.section(u':', 1).trimmed();
        if (ligne.contains(QLatin1String("Absolute upper-left X"))) {
            x = valeur.toInt();
        } else if (ligne.contains(QLatin1String("Absolute upper-left Y"))) {
            y = valeur.toInt();
        } else if (ligne.trimmed().startsWith(QLatin1String("Width:"))) {
            largeur = valeur.toInt();
        } else if (ligne.trimmed().startsWith(QLatin1String("Height:"))) {
            hauteur = valeur.toInt();
        }
    }
    return {x - gauche, y - haut, largeur + gauche + droite, hauteur + haut + bas};
}

// The frame once it has stopped moving: the window may be placed again once framed.
QRect cadreStable(const QWidget& fenetre) {
    QRect avant;
    for (int essai = 0; essai < 50; ++essai) {
        QTest::qWait(100);
        const QRect maintenant = cadre(fenetre);
        if (!maintenant.isEmpty() && maintenant == avant) {
            return maintenant;
        }
        avant = maintenant;
    }
    return {};
}

QString texte(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestPetitEcran : public QObject {
    Q_OBJECT

private slots:
    void init() {
        fenetre = std::make_unique<Tecran>();
        module = std::make_unique<TDM1>(*fenetre);
        fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
        // In the X server's pixels, which the frame is read in.
        const QScreen* e = QGuiApplication::primaryScreen();
        const double dpr = e->devicePixelRatio();
        ecran = QRect(e->geometry().topLeft() * dpr, e->geometry().size() * dpr);
    }

    // What the desktop was set to reached Qt: else the test below proves nothing.
    void initTestCase() {
        if (const QByteArray points = qgetenv("TARVELLO_POLICE"); !points.isEmpty()) {
            QCOMPARE(QApplication::font().pointSizeF(), points.toDouble());
        }
        if (const QByteArray dpi = qgetenv("TARVELLO_DPI"); !dpi.isEmpty()) {
            QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), dpi.toDouble() / 96);
        }
    }

    void cleanup() {
        module.reset();
        fenetre.reset();
    }

    void laFenetreEntiereEstALEcran() {
        const QRect c = cadreStable(*fenetre);
        QVERIFY2(!c.isEmpty(), "no frame from the window manager");
        const QString vu = texte(c) + QStringLiteral(" on ") + texte(ecran);
        QVERIFY2(ecran.contains(c), qPrintable(vu));
        // Where it fits, exactly where the game puts it, at the scale of the window.
        const double dpr = fenetre->devicePixelRatioF();
        const double echelle = fenetre->width() / 541.0;
        const QPoint place(static_cast<int>(std::lround(std::lround(455 * echelle) * dpr)),
                           static_cast<int>(std::lround(std::lround(40 * echelle) * dpr)));
        if (ecran.width() >= place.x() + c.width() && ecran.height() >= place.y() + c.height()) {
            QCOMPARE(c.topLeft(), place);
        } else {
            // Against an edge: placed in Qt's pixels, which are dpr of the server's.
            QVERIFY2(ecran.right() - c.right() < dpr || ecran.bottom() - c.bottom() < dpr,
                     qPrintable(vu));
        }
        // As large as the desktop's text asks, or as the screen holds: a window one
        // percent larger would leave it.
        const double demandee = std::max(1.0, QApplication::font().pointSizeF() / 11);
        if (echelle < demandee - 0.01) {
            QVERIFY2(c.width() * 1.01 > ecran.width() || c.height() * 1.01 > ecran.height(),
                     qPrintable(vu));
        } else {
            QVERIFY2(std::abs(echelle - demandee) < 0.01, qPrintable(QString::number(echelle)));
        }
    }

    void leDialogueDOuvertureEstALEcran() {
        QRect c;
        QTimer::singleShot(0, this, [&] { mesurerLeDialogue(c); });
        QTest::mouseClick(fenetre->B_charger, Qt::LeftButton);
        QVERIFY2(!c.isEmpty(), "no frame from the window manager");
        QVERIFY2(ecran.contains(c), qPrintable(texte(c) + QStringLiteral(" on ") + texte(ecran)));
    }

private:
    void mesurerLeDialogue(QRect& c) {
        auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialogue == nullptr || !dialogue->isVisible()) {
            QTimer::singleShot(20, this, [this, &c] { mesurerLeDialogue(c); });
            return;
        }
        c = cadreStable(*dialogue);
        if (const QString dossier = qEnvironmentVariable("TARVELLO_CAPTURES"); !dossier.isEmpty()) {
            QDir().mkpath(dossier);
            const QString nom = QStringLiteral("dialogue-%1x%2-police%3.png")
                                    .arg(ecran.width())
                                    .arg(ecran.height())
                                    .arg(QApplication::font().pointSizeF());
            QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(dossier).filePath(nom));
        }
        dialogue->reject();
        fermerLaBoite();
    }

    // A cancelled dialog is answered with "Extension non correcte".
    void fermerLaBoite() {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (boite == nullptr) {
            QTimer::singleShot(20, this, [this] { fermerLaBoite(); });
            return;
        }
        boite->accept();
    }

    std::unique_ptr<Tecran> fenetre;
    std::unique_ptr<TDM1> module;
    QRect ecran;
};

TARVELLO_TEST_MAIN(TestPetitEcran)

#include "TestPetitEcran.moc"
