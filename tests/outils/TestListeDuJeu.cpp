// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// tarvello-liste as a player runs it: a UTF-8 file in, a list for the game out, and
// never a file lost on the way.

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {

bool ecrire(const QString& chemin, const QByteArray& octets) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size();
}

QByteArray lire(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray("(illisible)");
}

struct Sortie {
    int code = -1;
    QString sortie;
    QString erreurs;
};

Sortie lancer(const QStringList& arguments) {
    QProcess outil;
    outil.start(QStringLiteral(TARVELLO_LISTE), arguments);
    if (!outil.waitForFinished()) {
        return {};
    }
    return {outil.exitCode(), QString::fromUtf8(outil.readAllStandardOutput()),
            QString::fromUtf8(outil.readAllStandardError())};
}

} // namespace

class TestListeDuJeu : public QObject {
    Q_OBJECT

private slots:
    void convertir_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("liste");
        QTest::addColumn<QString>("bilan");
        const QStringList aucune;
        QTest::newRow("un mot par ligne")
            << QByteArray("chat\nniche\n") << aucune << QByteArray("CHAT NICHE") << "2 mots écrits";
        QTest::newRow("CR LF") << QByteArray("chat\r\ntach\r\n") << aucune
                               << QByteArray("CHAT TACH") << "2 mots écrits";
        QTest::newRow("accents et ligatures")
            << QByteArray("élève\nœuvre\nÿ\n") << aucune << QByteArray("\xC9L\xC8VE \x8CUVRE \x9F")
            << "3 mots écrits";
        QTest::newRow("e et accent combinant") << QByteArray("e\xCC\x81t\xC3\xA9\n") << aucune
                                               << QByteArray("\xC9T\xC9") << "1 mots écrits";
        QTest::newRow("hors du code")
            << QByteArray("жук\nchat\n日本\n") << aucune << QByteArray("CHAT")
            << "1 mots écrits, 2 omis (hors de Windows-1252)";
        QTest::newRow("UTF-8 invalide, coupe en fin de mot")
            << QByteArray("caf\xE9\n\xFF\xFE\nrat\n") << aucune << QByteArray("RAT")
            << "1 mots écrits, 2 omis (pas en UTF-8 valide)";
        QTest::newRow("autre chose que des lettres")
            << QByteArray("la haye\nporte-clé\naujourd'hui\nc.-à-d.\nmp3\na\tb\nx\x1Ay\nt") + '\0' +
                   QByteArray("u\nrat")
            << aucune << QByteArray("RAT") << "1 mots écrits, 8 omis (pas faits que de lettres)";
        QTest::newRow("minimum de trois lettres")
            << QByteArray("a\nde\nrat\nœil\n") << QStringList{"--minimum", "3"}
            << QByteArray("RAT \x8CIL") << "2 mots écrits, 2 omis (trop courts)";
        QTest::newRow("lignes vides")
            << QByteArray("\n\nrat\n\n") << aucune << QByteArray("RAT") << "1 mots écrits";
        QTest::newRow("vide") << QByteArray() << aucune << QByteArray() << "0 mots écrits";
    }

    void convertir() {
        QFETCH(QByteArray, source);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, liste);
        QFETCH(QString, bilan);
        QTemporaryDir dossier;
        const QString entree = dossier.filePath(QStringLiteral("mots"));
        QVERIFY(ecrire(entree, source));
        const QString sortie = dossier.filePath(QStringLiteral("liste.txt"));
        const Sortie s = lancer(options + QStringList{entree, sortie});
        QCOMPARE(s.code, 0);
        QCOMPARE(s.erreurs, QStringLiteral("tarvello-liste : ") + bilan + u'\n');
        QCOMPARE(lire(sortie), liste);
        QCOMPARE(QFileInfo(sortie).permissions() & QFile::WriteOther, QFile::Permissions());
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files).size(), 2); // nothing left over
    }

    void uneListeRemplaceeGardeSesDroitsEtSonLien() {
        QTemporaryDir dossier;
        const QString source = dossier.filePath(QStringLiteral("mots"));
        QVERIFY(ecrire(source, "loup\n"));
        const QString liste = dossier.filePath(QStringLiteral("liste.txt"));
        QVERIFY(ecrire(liste, "RAT"));
        QVERIFY(
            QFile::setPermissions(liste, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        const QString lien = dossier.filePath(QStringLiteral("lien.txt"));
        QVERIFY(QFile::link(QStringLiteral("liste.txt"), lien));
        // Planted where a less careful tool would write first.
        const QString piege = dossier.filePath(QStringLiteral("piege"));
        QVERIFY(ecrire(piege, "PIEGE"));
        QVERIFY(QFile::link(piege, lien + QStringLiteral(".provisoire")));
        QVERIFY(QFile::link(piege, liste + QStringLiteral(".provisoire")));

        const Sortie s = lancer({source, lien});
        QCOMPARE(s.code, 0);
        QVERIFY(QFileInfo(lien).isSymLink()); // the link stays, and names the new list
        QCOMPARE(lire(liste), QByteArray("LOUP"));
        QCOMPARE(QFileInfo(liste).permissions() & 0x7077, // owner, group, others
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        QCOMPARE(lire(piege), QByteArray("PIEGE"));
    }

    void rienNEstDetruit_data() {
        QTest::addColumn<QString>("cas");
        QTest::newRow("source absente") << "absente";
        QTest::newRow("liste vide sur une liste") << "vide";
        QTest::newRow("source et destination inversees") << "inversees";
        QTest::newRow("destination qui est la source") << "meme";
        QTest::newRow("destination par un lien vers la source") << "lien";
    }

    // Each mistake leaves every file as it was, says why, and fails.
    void rienNEstDetruit() {
        QFETCH(QString, cas);
        QTemporaryDir dossier;
        const QString source = dossier.filePath(QStringLiteral("mots"));
        QVERIFY(ecrire(source, "chat\nniche\n"));
        const QString liste = dossier.filePath(QStringLiteral("liste.txt"));
        QVERIFY(ecrire(liste, "RAT LOUP"));
        const QString vide = dossier.filePath(QStringLiteral("vide"));
        QVERIFY(ecrire(vide, ""));
        const QString lien = dossier.filePath(QStringLiteral("lien.txt"));
        QVERIFY(QFile::link(source, lien));
        const QStringList arguments =
            cas == "absente"     ? QStringList{dossier.filePath("absente"), liste}
            : cas == "vide"      ? QStringList{vide, liste}
            : cas == "inversees" ? QStringList{liste, source} // the list has no line of letters
            : cas == "meme"      ? QStringList{source, source}
                                 : QStringList{source, lien};
        const Sortie s = lancer(arguments);
        QCOMPARE(s.code, 1);
        QVERIFY(s.erreurs.startsWith(QLatin1String("tarvello-liste : ")));
        QCOMPARE(lire(source), QByteArray("chat\nniche\n"));
        QCOMPARE(lire(liste), QByteArray("RAT LOUP"));
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::System).size(), 4);
    }

    void nEcritQueDesFichiersOrdinaires_data() {
        QTest::addColumn<QString>("destination");
        QTest::newRow("peripherique") << "/dev/full";
        QTest::newRow("dossier") << QDir::tempPath();
    }

    void nEcritQueDesFichiersOrdinaires() {
        QFETCH(QString, destination);
        QTemporaryDir dossier;
        const QString source = dossier.filePath(QStringLiteral("mots"));
        QVERIFY(ecrire(source, "chat\n"));
        const QFileInfo avant(destination);
        const Sortie s = lancer({source, destination});
        QCOMPARE(s.code, 1);
        QVERIFY2(s.erreurs.contains(QLatin1String("ce n'est pas un fichier ordinaire")),
                 qPrintable(s.erreurs));
        const QFileInfo apres(destination);
        QCOMPARE(apres.isFile(), avant.isFile());
        QCOMPARE(apres.isDir(), avant.isDir());
    }

    // A full disk, on a file system made small for it where this machine allows.
    void unDisquePleinGardeLAncienneListe() {
        QTemporaryDir dossier;
        const QString petit = dossier.filePath(QStringLiteral("petit"));
        QVERIFY(QDir().mkpath(petit));
        QProcess mount;
        mount.start(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=16k", "tmpfs", petit});
        if (geteuid() != 0 || !mount.waitForFinished() || mount.exitCode() != 0) {
            QSKIP("no small file system can be mounted here (it takes root)");
        }
        const auto demonter =
            qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {petit}); });
        const QString source = dossier.filePath(QStringLiteral("mots"));
        QVERIFY(ecrire(source, QByteArray("abcdefghij\n").repeated(4000)));
        const QString liste = petit + QStringLiteral("/liste.txt");
        QVERIFY(ecrire(liste, "RAT"));
        const Sortie s = lancer({source, liste});
        QCOMPARE(s.code, 1);
        QVERIFY2(s.erreurs.contains(QLatin1String("disque plein")), qPrintable(s.erreurs));
        QCOMPARE(lire(liste), QByteArray("RAT"));
        QCOMPARE(QDir(petit).entryList(QDir::Files | QDir::Hidden), QStringList{"liste.txt"});
    }

    void lAideVaSurLaSortieEtLeMauvaisUsageEchoue() {
        const Sortie aide = lancer({QStringLiteral("--help")});
        QCOMPARE(aide.code, 0);
        QVERIFY(aide.sortie.startsWith(QLatin1String("usage : tarvello-liste")));
        QCOMPARE(aide.erreurs, QString());
        for (const QStringList& mauvais :
             {QStringList{}, QStringList{"un"}, QStringList{"--minimum", "0", "a", "b"},
              QStringList{"--minimum", "x", "a", "b"}, QStringList{"--autre", "a"}}) {
            const Sortie s = lancer(mauvais);
            QCOMPARE(s.code, 2);
            QVERIFY(s.erreurs.startsWith(QLatin1String("usage : ")));
        }
    }
};

QTEST_GUILESS_MAIN(TestListeDuJeu)
#include "TestListeDuJeu.moc"
