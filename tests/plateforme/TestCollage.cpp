// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a paste or a drop brings to the entry: the text as the entry shows it, no larger
// than the entry's room, and one step of the undo history that keeps what was typed.

#include "Saisie.h"
#include "Texte.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QtTest>
#include <algorithm>
#include <random>

namespace {

// The cleaning of the whole paste at once, then the spaces at its two ends left out,
// then cut at place: what the cleaning by pieces must give.
QString reference(const QString& colle, qsizetype place) {
    std::string octets = versOctetsRepresentables(sansInvisibles(colle));
    std::transform(octets.begin(), octets.end(), octets.begin(), majuscule);
    auto espace = [](char c) { return c == ' ' || c == '\xA0'; };
    octets.erase(octets.begin(), std::find_if_not(octets.begin(), octets.end(), espace));
    octets.resize(std::min(octets.size(), static_cast<std::size_t>(place)));
    while (!octets.empty() && espace(octets.back())) {
        octets.pop_back();
    }
    return versUnicode(octets);
}

QString repete(const QString& motif, qsizetype taille) {
    QString texte;
    while (texte.size() < taille) {
        texte += motif;
    }
    return texte;
}

constexpr qsizetype unMega = 1 << 20;

} // namespace

class TestCollage : public QObject {
    Q_OBJECT

private slots:
    // Texts of letters, accents to compose, spaces of both kinds, line ends, soft
    // hyphens, emoji and zero-width spaces, in pieces of every size against rooms of
    // every size: the same as the cleaning of the whole.
    void nettoyerParMorceauxDonneCeQueDonneLeTout() {
        const QStringList alphabet = {
            QStringLiteral("a"),      QStringLiteral("e"),      QStringLiteral("C"),
            QStringLiteral(" "),      QStringLiteral("\u00A0"), QStringLiteral("\u0301"),
            QStringLiteral("\u0300"), QStringLiteral("\u0327"), QStringLiteral("\n"),
            QStringLiteral("\u00AD"), QStringLiteral("😀"),      QStringLiteral("ß"),
            QStringLiteral("\u200B"), QStringLiteral("中")};
        std::mt19937 g(17);
        for (int essai = 0; essai < 2000; ++essai) {
            QString colle;
            const int longueur = std::uniform_int_distribution<int>(0, 400)(g);
            for (int i = 0; i < longueur; ++i) {
                colle +=
                    alphabet[std::uniform_int_distribution<qsizetype>(0, alphabet.size() - 1)(g)];
            }
            for (const qsizetype place : {0, 1, 7, 63, 64, 65, 200, 32767}) {
                const Collage c = nettoyerCollage(colle, place);
                QCOMPARE(c.texte, reference(colle, place));
                QVERIFY(c.examines <= colle.size());
            }
        }
    }

    // A megabyte cleaned for the room an entry has: the text fills it, and the cleaning
    // looked at a few times the room, not at the megabyte.
    void unCollageImmenseNExamineQueLaPlaceDeLEntree_data() {
        QTest::addColumn<QString>("colle");
        QTest::addColumn<QString>("debut"); // of what is kept
        QTest::newRow("lettres") << repete(QStringLiteral("abaissons"), unMega)
                                 << QStringLiteral("ABAISSONSABAISSONS");
        QTest::newRow("accents a composer")
            << repete(QStringLiteral("e\u0301"), unMega) << QStringLiteral("ÉÉÉ");
        QTest::newRow("accents a composer et espaces")
            << repete(QStringLiteral("e\u0301 a\u0300\u00A0"), unMega)
            << QStringLiteral("É À\u00A0É");
        QTest::newRow("accent en tete")
            << QStringLiteral("\u0301") + repete(QStringLiteral("o\u0302"), unMega)
            << QStringLiteral("ÔÔÔ");
        QTest::newRow("lignes") << repete(QStringLiteral("bac\r\n"), unMega)
                                << QStringLiteral("BACBAC");
    }

    void unCollageImmenseNExamineQueLaPlaceDeLEntree() {
        QFETCH(QString, colle);
        QFETCH(QString, debut);
        constexpr qsizetype place = 32767; // what a Qt entry holds at most
        const Collage c = nettoyerCollage(colle, place);
        QCOMPARE(c.texte.size(), place);
        QVERIFY(c.texte.startsWith(debut));
        QVERIFY2(c.examines <= 4 * place, qPrintable(QString::number(c.examines)));
        QCOMPARE(c.texte, reference(colle.left(c.examines), place));
    }

    // A megabyte of what the entry leaves out is looked at whole, and gives nothing.
    void unCollageSansRienAGarderDonneRien_data() {
        QTest::addColumn<QString>("colle");
        QTest::newRow("accents seuls") << repete(QStringLiteral("\u0301"), unMega);
        QTest::newRow("une lettre et un megaoctet d'accents")
            << QStringLiteral("b") + repete(QStringLiteral("\u0301"), unMega);
        QTest::newRow("emoji") << repete(QStringLiteral("😀"), unMega);
        QTest::newRow("espaces et fins de ligne") << repete(QStringLiteral(" \u00A0\n"), unMega);
    }

    void unCollageSansRienAGarderDonneRien() {
        QFETCH(QString, colle);
        const Collage c = nettoyerCollage(colle, 32767);
        QVERIFY(c.texte.size() <= 1);
        QCOMPARE(c.texte, reference(colle, 32767));
    }

    // What shows is what is checked: a space that ends or begins a paste cannot be seen.
    void lesEspacesAutourDuCollageSontLaissesDeCote_data() {
        QTest::addColumn<QString>("colle");
        QTest::addColumn<QString>("saisie");
        QTest::newRow("espace apres")
            << QStringLiteral("abaissons ") << QStringLiteral("ABAISSONS");
        QTest::newRow("insecable apres")
            << QStringLiteral("abaissons\u00A0") << QStringLiteral("ABAISSONS");
        QTest::newRow("espaces avant et apres")
            << QStringLiteral(" \u00A0 bac \u00A0\u00A0") << QStringLiteral("BAC");
        QTest::newRow("espace et fin de ligne")
            << QStringLiteral("abaissons \r\n") << QStringLiteral("ABAISSONS");
        QTest::newRow("tabulation et espace avant")
            << QStringLiteral("\t abaissons") << QStringLiteral("ABAISSONS");
        QTest::newRow("les espaces dedans restent")
            << QStringLiteral(" pomme de\u00A0terre ") << QStringLiteral("POMME DE\u00A0TERRE");
        QTest::newRow("rien que des espaces") << QStringLiteral(" \u00A0 ") << QString();
    }

    void lesEspacesAutourDuCollageSontLaissesDeCote() {
        QFETCH(QString, colle);
        QFETCH(QString, saisie);
        TSaisie entree(nullptr);
        QGuiApplication::clipboard()->setText(colle);
        QTest::keyClick(&entree, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(entree.text(), saisie);
        QCOMPARE(entree.texte(), versOctets(saisie));
    }

    // The entry full, and what was there before kept: the paste takes the room left.
    void unCollageRemplitLaPlaceQuiReste() {
        TSaisie entree(nullptr);
        entree.setMaxLength(10);
        QTest::keyClicks(&entree, QStringLiteral("abc"));
        QGuiApplication::clipboard()->setText(repete(QStringLiteral("e\u0301"), unMega));
        QTest::keyClick(&entree, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(entree.text(), QStringLiteral("ABCÉÉÉÉÉÉÉ"));
        QTest::keyClick(&entree, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(entree.text(), QStringLiteral("ABC"));
    }

    // Every way of pasting undoes in one step, and the typing before it in the next.
    void chaqueCollageSAnnuleEnUnPasSansPerdreLaFrappe_data() {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("colle");
        QTest::addColumn<bool>("depose"); // dropped rather than pasted with Ctrl+V
        QTest::addColumn<QString>("apres");
        QTest::newRow("Ctrl+V") << "pre" << QStringLiteral("zz\n") << false << "PREZZ";
        QTest::newRow("depot") << "pre" << QStringLiteral("zz\n") << true << "PREZZ";
        QTest::newRow("depot d'accents a composer")
            << "pre" << QStringLiteral(" e\u0301\u00AD ") << true << "PREÉ";
        // The accent lands on the E typed, which the same step puts back.
        QTest::newRow("accent seul sur la lettre tapee")
            << "pre" << QStringLiteral("\u0301") << false << "PRÉ";
        // A space takes no accent: it stays, and the accent goes.
        QTest::newRow("accent seul apres une espace")
            << "pre " << QStringLiteral("\u0301z") << false << "PRE Z";
    }

    void chaqueCollageSAnnuleEnUnPasSansPerdreLaFrappe() {
        QFETCH(QString, tape);
        QFETCH(QString, colle);
        QFETCH(bool, depose);
        QFETCH(QString, apres);
        TSaisie entree(nullptr);
        entree.resize(300, 30);
        QTest::keyClicks(&entree, tape);
        const QString tapee = entree.text();
        if (depose) {
            QMimeData donnees;
            donnees.setText(colle);
            const QPointF fin(entree.width() - 2, entree.height() / 2);
            // Qt hands a drop only to the widget that the drag entered.
            QDragEnterEvent arrivee(fin.toPoint(), Qt::CopyAction, &donnees, Qt::LeftButton,
                                    Qt::NoModifier);
            QApplication::sendEvent(&entree, &arrivee);
            QDropEvent depot(fin, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&entree, &depot);
            QVERIFY(depot.isAccepted());
        } else {
            QGuiApplication::clipboard()->setText(colle);
            QTest::keyClick(&entree, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(entree.text(), apres);
        QTest::keyClick(&entree, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(entree.text(), tapee);
        QTest::keyClick(&entree, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(entree.text(), QString());
        QTest::keyClick(&entree, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(entree.text(), tapee);
    }
};

QTEST_MAIN(TestCollage)

#include "TestCollage.moc"
