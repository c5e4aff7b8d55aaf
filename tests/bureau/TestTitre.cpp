// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window of fixed size offers no maximise on Wayland (SousWayland.sh): under a
// compositor that draws no title bars (weston, TARVELLO_TITRE=jeu), the game draws
// its own, with a close button alone, and Qt draws none; under one that draws them
// (sway, TARVELLO_TITRE=compositeur), neither does; and the same of the message box,
// which keeps its size too. The screen is kept in
// TARVELLO_CAPTURES when it names a folder.

#include "Annonce.h"
#include "AvecLeJeu.h"
#include "BarreDeTitre.h"
#include "DM.h"
#include "Dialogues.h"
#include "View.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

class TestTitre : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(QGuiApplication::platformName().startsWith(u"wayland"),
                 qPrintable(QGuiApplication::platformName()));
        const QString titre = qEnvironmentVariable("TARVELLO_TITRE");
        QVERIFY2(titre == u"jeu" || titre == u"compositeur", qPrintable(titre));
        barreAttendue = titre == u"jeu";
        fenetre = std::make_unique<Tecran>();
        module = std::make_unique<TDM1>(*fenetre);
        fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    }

    void cleanupTestCase() {
        module.reset();
        fenetre.reset();
    }

    void aucunAgrandissementNEstOffert() {
        QWindow* w = fenetre->windowHandle();
        QVERIFY(w != nullptr);
        QVERIFY(!(w->flags() & Qt::WindowMaximizeButtonHint));
        // Qt's own title bar, with its maximise button, would take margins around the
        // window; there is none, whoever draws the title.
        QTest::qWait(300); // the compositor's answer on decorations comes after the show
        QCOMPARE(w->frameMargins(), QMargins());
        QCOMPARE(bool(w->flags() & Qt::FramelessWindowHint), barreAttendue);
        garderLEcran();
    }

    void laBarreDuJeuNOffreQueLaFermeture() {
        auto* barre = fenetre->findChild<TBarreDeTitre*>();
        QCOMPARE(barre != nullptr, barreAttendue);
        if (barre == nullptr) {
            return;
        }
        QVERIFY(barre->isVisible());
        QCOMPARE(barre->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(barre->width(), fenetre->width());
        const auto boutons = barre->findChildren<QAbstractButton*>();
        QCOMPARE(boutons.size(), 1);
        QCOMPARE(boutons.front()->accessibleName(), QStringLiteral("Fermer"));
        QVERIFY(barre->geometry().contains(boutons.front()->geometry()));
        // The game's own controls all lie below it, and inside the window (what a
        // screen reader is told is invisible to the eye).
        for (QWidget* c : fenetre->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (c != barre && c->isVisible() && qobject_cast<TAnnonce*>(c) == nullptr) {
                QVERIFY2(c->y() >= barre->height(), c->metaObject()->className());
                QVERIFY2(fenetre->rect().contains(c->geometry()), c->metaObject()->className());
            }
        }
    }

    void laBoiteNOffreQueLaFermeture() {
        bool vue = false;
        QTimer::singleShot(0, this, [&] { examinerLaBoite(vue); });
        boites().afficherMessage(fenetre.get(), QStringLiteral("Extension non correcte"));
        QVERIFY(vue);
    }

    // Last: the window is gone after it.
    void leBoutonDeLaBarreFermeLaFenetre() {
        auto* barre = fenetre->findChild<TBarreDeTitre*>();
        if (barre == nullptr) {
            QSKIP("the compositor draws the title bar, and closes the window");
        }
        QTest::mouseClick(barre->B_fermer, Qt::LeftButton);
        QTRY_VERIFY(!fenetre->isVisible());
    }

private:
    void examinerLaBoite(bool& vue) {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (boite == nullptr || !boite->isVisible() || boite->windowHandle() == nullptr ||
            !boite->windowHandle()->isExposed()) {
            QTimer::singleShot(20, this, [this, &vue] { examinerLaBoite(vue); });
            return;
        }
        QTest::qWait(300);
        // Checked where it is seen, then closed whatever was found: a failed check
        // inside this call would leave the box open.
        QWindow* w = boite->windowHandle();
        auto* barre = boite->findChild<TBarreDeTitre*>();
        const auto* texte = boite->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        vue = w->frameMargins() == QMargins() && !(w->flags() & Qt::WindowMaximizeButtonHint) &&
              (barre != nullptr) == barreAttendue && texte != nullptr && texte->isVisible() &&
              (barre == nullptr || (barre->width() == boite->width() &&
                                    barre->findChildren<QAbstractButton*>().size() == 1 &&
                                    texte->mapTo(boite, QPoint()).y() >= barre->height()));
        if (!vue) {
            qWarning() << "box:" << w->frameMargins() << w->flags() << (barre != nullptr)
                       << boite->size();
        }
        garderLEcran(QStringLiteral("boite"));
        boite->accept();
    }

    void garderLEcran(const QString& quoi = QStringLiteral("fenetre")) {
        const QString dossier = qEnvironmentVariable("TARVELLO_CAPTURES");
        if (dossier.isEmpty()) {
            return;
        }
        QDir().mkpath(dossier);
        const QString nom = QDir(dossier).filePath(
            QStringLiteral("titre-%1-%2.png").arg(barreAttendue ? "weston" : "sway", quoi));
        QProcess p;
        if (barreAttendue) {
            // weston's screenshooter names its file itself, by the time, in its working
            // folder.
            p.setWorkingDirectory(dossier);
            p.start(QStringLiteral("weston-screenshooter"), {});
        } else {
            p.start(QStringLiteral("grim"), {nom});
        }
        p.waitForFinished(10000);
    }

    std::unique_ptr<Tecran> fenetre;
    std::unique_ptr<TDM1> module;
    bool barreAttendue = false;
};

TARVELLO_TEST_MAIN(TestTitre)

#include "TestTitre.moc"
