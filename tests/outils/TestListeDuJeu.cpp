// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// tarvello-liste as a player runs it: a UTF-8 file in, a list for the game out.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool ecrire(const QString& chemin, const QByteArray& octets) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size();
}

} // namespace

class TestListeDuJeu : public QObject {
    Q_OBJECT

private slots:
    void convertir_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("liste");
        QTest::addColumn<QString>("bilan");
        QTest::newRow("un mot par ligne")
            << QByteArray("chat\nniche\n") << QByteArray("CHAT NICHE") << "2 mots écrits\n";
        QTest::newRow("CR LF") << QByteArray("chat\r\ntach\r\n") << QByteArray("CHAT TACH")
                               << "2 mots écrits\n";
        QTest::newRow("accents et ligatures")
            << QByteArray("élève\nœuvre\nÿ\n") << QByteArray("\xC9L\xC8VE \x8CUVRE \x9F")
            << "3 mots écrits\n";
        QTest::newRow("hors du code ignore")
            << QByteArray("жук\nchat\n日本\n") << QByteArray("CHAT")
            << "1 mots écrits, 2 ignorés (hors de Windows-1252 ou avec une espace)\n";
        QTest::newRow("UTF-8 invalide ignore")
            << QByteArray("\xFF\xFE\nrat\n") << QByteArray("RAT")
            << "1 mots écrits, 1 ignorés (hors de Windows-1252 ou avec une espace)\n";
        QTest::newRow("lignes vides et espaces")
            << QByteArray("\n\nla haye\nrat") << QByteArray("RAT")
            << "1 mots écrits, 1 ignorés (hors de Windows-1252 ou avec une espace)\n";
        QTest::newRow("vide") << QByteArray() << QByteArray() << "0 mots écrits\n";
    }

    void convertir() {
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, liste);
        QFETCH(QString, bilan);
        QTemporaryDir dossier;
        const QString entree = dossier.filePath(QStringLiteral("mots"));
        QVERIFY(ecrire(entree, source));
        const QString sortie = dossier.filePath(QStringLiteral("liste.txt"));
        QProcess outil;
        outil.start(QStringLiteral(TARVELLO_LISTE), {entree, sortie});
        QVERIFY(outil.waitForFinished());
        QCOMPARE(outil.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(outil.readAllStandardError()),
                 QStringLiteral("tarvello-liste : ") + bilan);
        QFile resultat(sortie);
        QVERIFY(resultat.open(QIODevice::ReadOnly));
        QCOMPARE(resultat.readAll(), liste);
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files).size(), 2); // nothing left over
    }

    void uneSourceIllisibleLaisseLaListeEnPlace() {
        QTemporaryDir dossier;
        const QString sortie = dossier.filePath(QStringLiteral("liste.txt"));
        QVERIFY(ecrire(sortie, "RAT"));
        QProcess outil;
        outil.start(QStringLiteral(TARVELLO_LISTE),
                    {dossier.filePath(QStringLiteral("absent")), sortie});
        QVERIFY(outil.waitForFinished());
        QCOMPARE(outil.exitCode(), 1);
        QFile ancienne(sortie);
        QVERIFY(ancienne.open(QIODevice::ReadOnly));
        QCOMPARE(ancienne.readAll(), QByteArray("RAT"));
    }
};

QTEST_GUILESS_MAIN(TestListeDuJeu)
#include "TestListeDuJeu.moc"
