// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as an X window manager sees it: its title, its class and its icon, read
// back from the X server with xprop.

#include "AvecLeJeu.h"
#include "AvecPartie.h"

#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

// The value of an X property of the window, as xprop prints it.
QString propriete(const QWidget& fenetre, const char* nom) {
    QProcess xprop;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")); // not octal escapes
    xprop.setProcessEnvironment(environnement);
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(fenetre.winId()),
                                          QString::fromLatin1(nom)});
    if (!xprop.waitForFinished(10000)) {
        return {};
    }
    const QString sortie = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype egal = sortie.indexOf(QLatin1String(" = "));
    return egal < 0 ? sortie : sortie.mid(egal + 3).trimmed();
}

// The keyboard layout of the X server, as setxkbmap names it.
QString disposition() {
    QProcess setxkbmap;
    setxkbmap.start(QStringLiteral("setxkbmap"), {QStringLiteral("-query")});
    if (!setxkbmap.waitForFinished(10000)) {
        return {};
    }
    for (const QByteArray& ligne : setxkbmap.readAllStandardOutput().split('\n')) {
        if (ligne.startsWith("layout:")) {
            return QString::fromLatin1(ligne.mid(7).trimmed());
        }
    }
    return {};
}

QString cleDeLEntree(const QString& cle) {
    QFile entree(QStringLiteral(TARVELLO_ENTREE_BUREAU));
    if (!entree.open(QIODevice::ReadOnly)) {
        return {};
    }
    for (const QByteArray& ligne : entree.readAll().split('\n')) {
        if (ligne.startsWith(cle.toUtf8() + '=')) {
            return QString::fromUtf8(ligne.mid(cle.size() + 1));
        }
    }
    return {};
}

// xdotool run with arguments, as the X server's own events: true when it did all.
bool xdotool(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), arguments);
    return p.waitForFinished(10000) && p.exitCode() == 0;
}

// Why a test that sends X events and serves a selection cannot run here, or nothing.
QString xdotoolOuXclipManquant() {
    for (const char* outil : {"xdotool", "xclip"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(outil)).isEmpty()) {
            return QStringLiteral("%1 is missing (Debian packages xdotool, xclip)")
                .arg(QLatin1String(outil));
        }
    }
    return {};
}

// Puts octets in the clipboard as another program does, which goes on serving them.
bool dansLePressePapiers(const QByteArray& octets) {
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard")});
    xclip.write(octets);
    xclip.closeWriteChannel();
    return xclip.waitForFinished(10000) && xclip.exitCode() == 0;
}

QStringList versLeCentreDe(const QWidget& w) {
    const QPoint centre = w.mapToGlobal(w.rect().center());
    return {QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y())};
}

// A small window that another program would be: a press on it drags texte away.
class Source : public QWidget {
public:
    explicit Source(const QString& texte) : texte(texte) {
        setWindowTitle(QStringLiteral("Source"));
        resize(120, 60);
    }

protected:
    void mouseMoveEvent(QMouseEvent* e) override {
        if ((e->buttons() & Qt::LeftButton) == 0) {
            return;
        }
        auto* drag = new QDrag(this);
        auto* donnees = new QMimeData;
        donnees->setText(texte);
        drag->setMimeData(donnees);
        drag->exec(Qt::CopyAction);
    }

private:
    QString texte;
};

} // namespace

class TestBureau : public AvecPartie {
    Q_OBJECT

private slots:
    void leGestionnaireVoitLaLegendeExacte() {
        const QWidget& fenetre = *partie->fenetre;
        QTRY_COMPARE(propriete(fenetre, "_NET_WM_NAME"), QStringLiteral("\"Tarvello\""));
        partie->charger(partie->liste("liste.txt", "CHAT TACH CHIEN NICHE LOUP"));
        QTRY_COMPARE(propriete(fenetre, "_NET_WM_NAME"),
                     QStringLiteral("\"Tarvello - 5 mots chargés.\""));
        partie->charger(partie->dossier.filePath(QStringLiteral("absente.txt")));
        QTRY_COMPARE(propriete(fenetre, "_NET_WM_NAME"),
                     QStringLiteral("\"Tarvello - 0 mots chargés.\""));
    }

    void laClasseDeLaFenetreEstCelleDeSonEntreeDeMenu() {
        const QString classe = cleDeLEntree(QStringLiteral("StartupWMClass"));
        QVERIFY(!classe.isEmpty());
        // The instance is the program's file name; task bars match the class.
        QVERIFY(propriete(*partie->fenetre, "WM_CLASS")
                    .endsWith(QStringLiteral(", \"%1\"").arg(classe)));
    }

    void laFenetrePorteSonIcone() {
        // xprop draws the image, or lists its width, its height and its pixels.
        const QString icone = propriete(*partie->fenetre, "_NET_WM_ICON");
        QVERIFY2(icone.startsWith(QLatin1String("Icon (48 x 48):")) ||
                     icone.startsWith(QLatin1String("48, 48, ")),
                 qPrintable(icone.left(80)));
    }

    // The keys of a French keyboard, as the X server sends them: é, è, à and ç have
    // keys of their own and type lower case, ^ then e is a dead key and its letter.
    void unClavierFrancaisTapeLesLettresAccentuees() {
        for (const char* outil : {"setxkbmap", "xdotool"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(outil)).isEmpty()) {
                QSKIP(qPrintable(QStringLiteral("%1 is missing (Debian packages x11-xkb-utils, "
                                                "xdotool)")
                                     .arg(QLatin1String(outil))));
            }
        }
        if (!disposition().startsWith(QLatin1String("fr"))) {
            QSKIP("the X server has no French layout: SousXvfb.sh sets one with setxkbmap");
        }
        Tecran& e = *partie->fenetre;
        e.L_lettresFournies->fixerTexte(versOctets(QStringLiteral("ÀÇÈÉÊŒT")));
        e.E_motUtil->setFocus();
        QTRY_VERIFY(e.E_motUtil->hasFocus());
        // The window goes on while the keys come, one every 50 ms, as a player types.
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"),
                      {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"),
                       QStringLiteral("eacute"), QStringLiteral("egrave"), QStringLiteral("agrave"),
                       QStringLiteral("ccedilla"), QStringLiteral("dead_circumflex"),
                       QStringLiteral("e"), QStringLiteral("u"), QStringLiteral("t")});
        QTRY_COMPARE(e.E_motUtil->text(), QStringLiteral("ÉÈÀÇÊT"));
        QVERIFY(xdotool.waitForFinished(10000));
        QCOMPARE(xdotool.exitCode(), 0);
    }

    // The editing keys as the X server sends them, on what xclip put in the clipboard as
    // another program would: Ctrl+V pastes "bac" and its line end as BAC, Ctrl+A and
    // Ctrl+X cut it into the clipboard, Ctrl+Z brings it back.
    void lesTouchesDEditionEtUnCollageVenuDUnAutreProgramme() {
        if (const QString manque = xdotoolOuXclipManquant(); !manque.isEmpty()) {
            QSKIP(qPrintable(manque));
        }
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"),
                    {QStringLiteral("-selection"), QStringLiteral("clipboard")});
        xclip.write("bac\n");
        xclip.closeWriteChannel();
        QVERIFY(xclip.waitForFinished(10000)); // it goes on in the background, serving it
        Tecran& e = *partie->fenetre;
        e.L_lettresFournies->fixerTexte("ABC");
        e.E_motUtil->setFocus();
        QTRY_VERIFY(e.E_motUtil->hasFocus());
        auto touches = [](const QStringList& lesquelles) {
            QProcess xdotool;
            xdotool.start(QStringLiteral("xdotool"),
                          QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                                      QStringLiteral("50")} +
                              lesquelles);
            return xdotool.waitForFinished(10000) && xdotool.exitCode() == 0;
        };
        QVERIFY(touches({QStringLiteral("ctrl+v")}));
        QTRY_COMPARE(e.E_motUtil->text(), QStringLiteral("BAC"));
        QVERIFY(touches({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+x")}));
        QTRY_COMPARE(e.E_motUtil->text(), QString());
        QProcess lecture;
        lecture.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                                QStringLiteral("clipboard")});
        // The clipboard is now the game's: its event loop answers xclip while it waits.
        QTRY_COMPARE(lecture.state(), QProcess::NotRunning);
        QCOMPARE(lecture.readAllStandardOutput(), QByteArray("BAC"));
        QVERIFY(touches({QStringLiteral("ctrl+z")}));
        QTRY_COMPARE(e.E_motUtil->text(), QStringLiteral("BAC"));
        QCOMPARE(e.L_vies->text(), QString()); // no word was checked
    }

    // What the player selected elsewhere, with its line end, pasted with the middle
    // button, then dragged from another window and dropped: each pasted as Ctrl+V
    // pastes, each undone in one step, and what was typed before still there to undo.
    void leBoutonDuMilieuEtUnDepotSAnnulentSansPerdreLaFrappe_data() {
        QTest::addColumn<bool>("depot");
        QTest::newRow("bouton du milieu") << false;
        QTest::newRow("depot") << true;
    }

    void leBoutonDuMilieuEtUnDepotSAnnulentSansPerdreLaFrappe() {
        QFETCH(bool, depot);
        if (const QString manque = xdotoolOuXclipManquant(); !manque.isEmpty()) {
            QSKIP(qPrintable(manque));
        }
        Tecran& e = *partie->fenetre;
        e.L_lettresFournies->fixerTexte("EPRZ");
        e.E_motUtil->setFocus();
        QTRY_VERIFY(e.E_motUtil->hasFocus());
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"),
                         QStringLiteral("p"), QStringLiteral("r"), QStringLiteral("e")}));
        QTRY_COMPARE(e.E_motUtil->text(), QStringLiteral("PRE"));
        Source source(QStringLiteral("zz\n"));
        QProcess glisser;
        if (depot) {
            source.move(e.frameGeometry().right() + 20, e.frameGeometry().top());
            source.show();
            QVERIFY(QTest::qWaitForWindowExposed(&source));
            // Pressed on the source, moved in steps to the end of the entry, released, by
            // one xdotool run: the drag holds the window's thread in a loop of its own.
            const QPoint fin = e.E_motUtil->mapToGlobal(
                QPoint(e.E_motUtil->width() - 5, e.E_motUtil->height() / 2));
            const QPoint debut = source.mapToGlobal(source.rect().center());
            QStringList geste = versLeCentreDe(source) +
                                QStringList{QStringLiteral("mousedown"), QStringLiteral("1")};
            for (int pas = 1; pas <= 10; ++pas) {
                const QPoint p = debut + (fin - debut) * pas / 10;
                geste << QStringLiteral("sleep") << QStringLiteral("0.05")
                      << QStringLiteral("mousemove") << QString::number(p.x())
                      << QString::number(p.y());
            }
            geste << QStringLiteral("sleep") << QStringLiteral("0.2") << QStringLiteral("mouseup")
                  << QStringLiteral("1");
            glisser.start(QStringLiteral("xdotool"), geste);
        } else {
            QProcess xclip; // the primary selection, as another program's selected text
            xclip.start(QStringLiteral("xclip"),
                        {QStringLiteral("-selection"), QStringLiteral("primary")});
            xclip.write("zz\n");
            xclip.closeWriteChannel();
            QVERIFY(xclip.waitForFinished(10000));
            const QPoint fin = e.E_motUtil->mapToGlobal(
                QPoint(e.E_motUtil->width() - 5, e.E_motUtil->height() / 2));
            QVERIFY(
                xdotool({QStringLiteral("mousemove"), QString::number(fin.x()),
                         QString::number(fin.y()), QStringLiteral("click"), QStringLiteral("2")}));
        }
        QTRY_COMPARE(e.E_motUtil->text(), QStringLiteral("PREZZ"));
        if (depot) {
            QTRY_COMPARE(glisser.state(), QProcess::NotRunning);
            QCOMPARE(glisser.exitCode(), 0);
            source.hide(); // the press made it the active window
            e.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&e));
        }
        e.E_motUtil->setFocus();
        QTRY_VERIFY(e.E_motUtil->hasFocus());
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+z")}));
        QTRY_COMPARE(e.E_motUtil->text(), QStringLiteral("PRE"));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+z")}));
        QTRY_COMPARE(e.E_motUtil->text(), QString());
    }

    // What shows is what is checked: a word copied with a space or a no-break space
    // around it, pasted from another program with Ctrl+V, scores as the word.
    void unMotColleAvecSesEspacesCompte_data() {
        QTest::addColumn<QByteArray>("colle"); // UTF-8, as xclip serves it
        QTest::newRow("espace apres") << QByteArray("abaissons ");
        QTest::newRow("insecable apres") << QByteArray("abaissons\xC2\xA0");
        QTest::newRow("espace et tabulation avant, fin de ligne apres")
            << QByteArray(" \tabaissons \n");
    }

    void unMotColleAvecSesEspacesCompte() {
        QFETCH(QByteArray, colle);
        if (const QString manque = xdotoolOuXclipManquant(); !manque.isEmpty()) {
            QSKIP(qPrintable(manque));
        }
        partie->charger(partie->liste("liste.txt", "ABAISSONS"));
        partie->commencer("AABINOSSS");
        Tecran& e = *partie->fenetre;
        QVERIFY(dansLePressePapiers(colle));
        e.E_motUtil->setFocus();
        QTRY_VERIFY(e.E_motUtil->hasFocus());
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+v")}));
        QTRY_COMPARE(e.E_motUtil->text(), QStringLiteral("ABAISSONS"));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
        QTRY_COMPARE(e.L_Score->text(), QStringLiteral("3"));
        QCOMPARE(e.L_vies->text(), QStringLiteral("3"));
    }

    // A megabyte of accented letters pasted from another program fills the entry, and
    // no more of it is cleaned than the entry holds (see TestCollage).
    void unCollageDUnMegaoctetRemplitLEntree() {
        if (const QString manque = xdotoolOuXclipManquant(); !manque.isEmpty()) {
            QSKIP(qPrintable(manque));
        }
        QByteArray megaoctet;
        while (megaoctet.size() < (1 << 20)) {
            megaoctet += "e\xCC\x81"; // e and U+0301
        }
        QVERIFY(dansLePressePapiers(megaoctet));
        Tecran& e = *partie->fenetre;
        e.E_motUtil->setFocus();
        QTRY_VERIFY(e.E_motUtil->hasFocus());
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+v")}));
        QTRY_COMPARE(e.E_motUtil->text().size(), e.E_motUtil->maxLength());
        QCOMPARE(e.E_motUtil->text(), QString(e.E_motUtil->maxLength(), QChar(0xC9)));
    }

    void QtParleFrancaisQuelleQueSoitLaLangueDuBureau() {
        QCOMPARE(QLocale().formattedDataSize(7260), QStringLiteral("7,09 Kio"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("Annuler"));
    }
};

TARVELLO_TEST_MAIN(TestBureau)

#include "TestBureau.moc"
