// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A list whose name is traded, as fast as the system can, with that of a sparse file of
// 100 GiB, while the player picks it in Qt's own dialog: every load ends in the truth,
// the list's two words or the box that says the file is too big, within two seconds.

#include "AvecLeJeu.h"
#include "DM.h"
#include "View.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <thread>
#include <unistd.h>

class TestCourse : public QObject {
    Q_OBJECT

private slots:
    void chaqueChargementDitLaVerite() {
        QTemporaryDir dossier;
        std::ofstream(
            QFile::encodeName(dossier.filePath(QStringLiteral("liste.txt"))).toStdString())
            << "CHAT TACH";
        {
            QFile creux(dossier.filePath(QStringLiteral("creux.txt")));
            QVERIFY(creux.open(QIODevice::WriteOnly));
            QVERIFY(creux.resize(qint64{100} << 30)); // sparse: no disk used
        }
        const int d = ::open(QFile::encodeName(dossier.path()).constData(),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(d >= 0);
        std::atomic<bool> fini = false;
        std::atomic<long> echanges = 0;
        std::thread course([&] {
            while (!fini) {
                if (::renameat2(d, "liste.txt", d, "creux.txt", RENAME_EXCHANGE) == 0) {
                    ++echanges;
                }
            }
        });
        const auto arreter = qScopeGuard([&] {
            fini = true;
            course.join();
            ::close(d);
        });
        QVERIFY(QDir::setCurrent(dossier.path()));

        Tecran fenetre;
        TDM1 module(fenetre);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        // Answers the dialog as a player who types the name and presses Enter, and notes
        // the boxes that answer the load.
        QStringList boites;
        QTimer joueur;
        connect(&joueur, &QTimer::timeout, this, [&] {
            QWidget* modale = QApplication::activeModalWidget();
            if (auto* dialogue = qobject_cast<QFileDialog*>(modale)) {
                auto* nom = dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                joueur.stop(); // the keys below run the dialog's events
                nom->clear();
                QTest::keyClicks(nom, QStringLiteral("liste.txt"));
                QTest::keyClick(nom, Qt::Key_Return);
                joueur.start();
            } else if (auto* boite = qobject_cast<QMessageBox*>(modale)) {
                boites.append(boite->text().replace(QChar(0x00A0), u' '));
                boite->accept();
            }
        });
        joueur.start(5);

        const QString tropGrande = QStringLiteral(
            "La liste est trop grande pour la mémoire disponible : aucun mot n'a été chargé.");
        std::map<QString, int> issues;
        qint64 plusLong = 0;
        for (int i = 0; i < 100; ++i) {
            boites.clear();
            QElapsedTimer chrono;
            chrono.start();
            QTest::mouseClick(fenetre.B_charger, Qt::LeftButton);
            // The dialog itself takes its time to show; what follows its answer is the load.
            plusLong = std::max(plusLong, chrono.elapsed());
            const QString titre = fenetre.windowTitle();
            const bool liste =
                titre == QStringLiteral("Tarvello - 2 mots chargés.") && boites.isEmpty();
            const bool refusee = titre == QStringLiteral("Tarvello - 0 mots chargés.") &&
                                 boites == QStringList{tropGrande};
            QVERIFY2(
                liste || refusee,
                qPrintable(
                    QStringLiteral("load %1: %2, boxes: %3").arg(i).arg(titre, boites.join(u'|'))));
            ++issues[liste ? QStringLiteral("2 mots") : QStringLiteral("trop grande")];
        }
        QVERIFY2(plusLong < 2000, qPrintable(QString::number(plusLong)));
        qInfo("%ld exchanges; %d loads of the list, %d refused as too big; the longest %lld ms",
              echanges.load(), issues[QStringLiteral("2 mots")],
              issues[QStringLiteral("trop grande")], static_cast<long long>(plusLong));
    }
};

TARVELLO_TEST_MAIN(TestCourse)

#include "TestCourse.moc"
