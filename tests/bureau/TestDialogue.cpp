// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own open dialog as the game shows it on an X desktop, where the icons and types
// of files come from the desktop's theme.

#include "AvecLeJeu.h"
#include "Dialogues.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <atomic>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class TestDialogue : public QObject {
    Q_OBJECT

private slots:
    // The files of the folder shown, watched with inotify: the dialog lists them, and
    // gives each an icon and a type, without opening one of them.
    void leDialogueMontreLeDossierSansOuvrirSesFichiers() {
        QTemporaryDir dossier;
        for (const char* nom : {"sans-extension", "liste.txt", "image.png", "script"}) {
            QFile f(dossier.filePath(QString::fromLatin1(nom)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\nCHAT TACH\n");
        }
        QCOMPARE(
            mkfifo(QFile::encodeName(dossier.filePath(QStringLiteral("tube"))).constData(), 0600),
            0);
        const int veille = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(veille >= 0);
        const auto fermer = qScopeGuard([&] { ::close(veille); });
        QVERIFY(inotify_add_watch(veille, QFile::encodeName(dossier.path()).constData(), IN_OPEN) >=
                0);

        QStringList montres, ouverts;
        QTimer sonde;
        QElapsedTimer chrono;
        chrono.start();
        connect(&sonde, &QTimer::timeout, this, [&] {
            auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            const auto* vue = dialogue != nullptr ? dialogue->findChild<QTreeView*>() : nullptr;
            if (vue == nullptr) {
                return;
            }
            const QAbstractItemModel* modele = vue->model();
            montres.clear();
            for (int rang = 0; rang < modele->rowCount(vue->rootIndex()); ++rang) {
                const QModelIndex nom = modele->index(rang, 0, vue->rootIndex());
                if (!nom.siblingAtColumn(2).data().toString().isEmpty()) { // its type is known
                    montres.append(nom.data().toString());
                }
            }
            if ((montres.size() == 4 && chrono.elapsed() > 1500) || chrono.elapsed() > 10000) {
                dialogue->reject();
            }
        });
        sonde.start(50);
        QCOMPARE(boites().choisirFichier(nullptr, dossier.path()), QString());
        montres.sort();
        // The pipe is no file the dialog lists, but its watcher looks at it all the same.
        QCOMPARE(montres, (QStringList{"image.png", "liste.txt", "sans-extension", "script"}));

        alignas(inotify_event) char tampon[4096];
        for (ssize_t lus; (lus = ::read(veille, tampon, sizeof tampon)) > 0;) {
            for (char* p = tampon; p < tampon + lus;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->len > 0) { // a file of the folder, not the folder itself
                    ouverts.append(QString::fromLocal8Bit(e->name));
                }
                p += sizeof(inotify_event) + e->len;
            }
        }
        QCOMPARE(ouverts, QStringList());
    }

    // Pipes appear, go and come back in the folder the dialog shows, and one takes the
    // place of the list as it is picked: the window goes on answering all along.
    void leDialogueNOuvreAucunFichierPourLeMontrer() {
        QTemporaryDir dossier;
        const QString tube = dossier.filePath(QStringLiteral("tube.txt"));
        const QString liste = dossier.filePath(QStringLiteral("liste.txt"));
        QVERIFY(QFile(liste).open(QIODevice::WriteOnly));
        QVERIFY(QFile(dossier.filePath(QStringLiteral("autre.txt"))).open(QIODevice::WriteOnly));

        // Another thread watches the window's heartbeat; when it stops for 2 s, it opens
        // the pipes for writing, which frees an open() held on them, and says so.
        QElapsedTimer horloge;
        horloge.start();
        std::atomic<qint64> battement = 0;
        std::atomic<bool> fini = false, fige = false;
        QTimer coeur;
        connect(&coeur, &QTimer::timeout, this, [&] { battement = horloge.elapsed(); });
        coeur.start(20);
        std::thread veilleur([&] {
            while (!fini) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (horloge.elapsed() - battement > 2000) {
                    fige = true;
                    for (const QString& t : {tube, liste}) {
                        const int fd =
                            ::open(QFile::encodeName(t).constData(), O_WRONLY | O_NONBLOCK);
                        if (fd >= 0) {
                            ::close(fd);
                        }
                    }
                }
            }
        });
        const auto arreter = qScopeGuard([&] {
            fini = true;
            veilleur.join();
        });

        QVERIFY(QDir(dossier.path()).mkdir(QStringLiteral("sous")));
        int etape = 0;
        QString type, typeDossier;
        QTimer pas;
        connect(&pas, &QTimer::timeout, this, [&] {
            auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialogue == nullptr) {
                return;
            }
            const QByteArray t = QFile::encodeName(tube), l = QFile::encodeName(liste);
            switch (etape++) {
            case 0:
            case 2: QCOMPARE(mkfifo(t.constData(), 0600), 0); break;
            case 1: QVERIFY(QFile::remove(tube)); break;
            case 3: { // the list swapped for a pipe as the player picks it
                QVERIFY(QFile::remove(liste));
                QCOMPARE(mkfifo(l.constData(), 0600), 0);
                const auto* vue = dialogue->findChild<QTreeView*>();
                const QAbstractItemModel* modele = vue->model();
                for (int rang = 0; rang < modele->rowCount(vue->rootIndex()); ++rang) {
                    const QModelIndex nom = modele->index(rang, 0, vue->rootIndex());
                    if (nom.data().toString() == QLatin1String("autre.txt")) {
                        type = nom.siblingAtColumn(2).data().toString();
                    } else if (nom.data().toString() == QLatin1String("sous")) {
                        typeDossier = nom.siblingAtColumn(2).data().toString();
                    }
                }
                // Typed as the player does, and Enter.
                dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                    ->setText(QStringLiteral("liste.txt"));
                QMetaObject::invokeMethod(dialogue, "accept");
                break;
            }
            default: break;
            }
        });
        pas.start(300);
        QCOMPARE(boites().choisirFichier(nullptr, dossier.path()), liste);
        QTest::qWait(500); // what the folder's watcher still has to say
        QVERIFY2(!fige, "the window stopped answering for 2 s");
        // The types in French, from the name alone.
        QCOMPARE(type, QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain")).comment());
        QVERIFY(!type.isEmpty() && type != QLatin1String("plain text document"));
        QCOMPARE(typeDossier,
                 QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")).comment());
        QVERIFY(typeDossier != QLatin1String("Folder"));
    }
};

TARVELLO_TEST_MAIN(TestDialogue)

#include "TestDialogue.moc"
