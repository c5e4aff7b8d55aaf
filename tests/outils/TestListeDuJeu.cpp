// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// tarvello-liste as a player runs it: a UTF-8 file in, a list for the game out, and
// never a file lost on the way.

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/statvfs.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs the built tarvello-liste as a separate process and judges it by its exit code, its messages
// and the files it leaves. Small helpers write and read whole files, build the command line with
// an optional change of user, and set the environment that makes chosen system calls fail. The
// tests then go the same way: make a temporary folder, fill it, run the tool, then compare
// messages, contents and the number of files left. That last count is what shows that no
// half-written new list stays behind, whether the run succeeds, refuses or is killed.
bool ecrire(const QString& chemin, const QByteArray& octets) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size();
}

// A file that cannot be opened gives the text "(illisible)" rather than an empty array, so that a
// missing list cannot pass for an empty one: it matches no content the tests expect.
QByteArray lire(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray("(illisible)");
}

// The result of one finished run. The code stays at -1 when the run did not start or did not end
// in time, a value no test expects, so such a run fails at the first comparison of the code.
struct Sortie {
    int code = -1;
    QString sortie;
    QString erreurs;
};

// What tarvello-liste is run through: itself, or as the user nobody when the tests run
// as root, whom no permission stops.
QStringList commande(bool enJoueur) {
    // Root passes over permission bits, so a test of a refusal would succeed in writing. setpriv
    // drops to user and group 65534 and clears the other groups, then replaces itself with the
    // tool. For a caller who is not root, enJoueur changes nothing.
    if (enJoueur && geteuid() == 0) {
        return {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    // An empty prefix: the callers add the tool's path after it, which then becomes the program to
    // start.
    return {};
}

// The failures of the system that the tests give the tool (see Pannes.cpp).
QProcessEnvironment avecPannes(const QStringList& pannes) {
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    // With no failure asked for, nothing is preloaded, and the tool runs against the system as it
    // is.
    if (pannes.isEmpty()) {
        return environnement;
    }
    // The preload reaches each program of the command line, setpriv, sh and cat included. It does
    // them no harm, since a read fails just on the one path named in the variable, and an open
    // just with O_TMPFILE.
    environnement.insert("LD_PRELOAD", QStringLiteral(TARVELLO_PANNES));
    // The sanitizers' runtime wants to come first; the preloaded library needs none.
    environnement.insert("ASAN_OPTIONS",
                         environnement.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    // Each entry is NAME=VALUE, cut at its first equals sign:
    // "TARVELLO_PANNE_LECTURE=/tmp/d/mots:70000" gives the name before the sign and
    // "/tmp/d/mots:70000" as the value. A path that holds an equals sign itself stays whole in the
    // value.
    for (const QString& panne : pannes) {
        const qsizetype egal = panne.indexOf(u'=');
        environnement.insert(panne.left(egal), panne.mid(egal + 1));
    }
    return environnement;
}

Sortie lancerCommande(QStringList ligne, const QStringList& pannes) {
    QProcess outil;
    outil.setProcessEnvironment(avecPannes(pannes));
    // The line is taken by value because its first element is removed here: it is the program, and
    // the rest are its arguments. The line must therefore not be empty.
    const QString programme = ligne.takeFirst();
    outil.start(programme, ligne);
    // Two minutes at most, so that a tool that reads without end, from /dev/zero for one, fails
    // its test instead of hanging the suite. The empty result has the code -1, and the QProcess
    // kills a program still running when it is destroyed.
    if (!outil.waitForFinished(120000)) {
        return {};
    }
    return {outil.exitCode(), QString::fromUtf8(outil.readAllStandardOutput()),
            QString::fromUtf8(outil.readAllStandardError())};
}

// The order of the three parts matters: the change of user comes first and takes all that follows
// as the command to run, then the tool, then its own arguments.
Sortie lancer(const QStringList& arguments, bool enJoueur = false, const QStringList& pannes = {}) {
    return lancerCommande(
        commande(enJoueur) + QStringList{QStringLiteral(TARVELLO_LISTE)} + arguments, pannes);
}

// Through the shell, for its redirections: the tool is $0 in script.
Sortie lancerSh(const QString& script, bool enJoueur = false, const QStringList& pannes = {}) {
    // After "sh -c script", the next argument becomes $0 in the script. The tool's path thus
    // reaches the shell without being pasted into the script, and needs no quoting beyond "$0".
    return lancerCommande(commande(enJoueur) +
                              QStringList{"sh", "-c", script, QStringLiteral(TARVELLO_LISTE)},
                          pannes);
}

// Gives a folder and what it holds to nobody, for the runs as nobody.
bool donnerAuJoueur(const QString& dossier) {
    // A caller who is not root already owns what it has just made, and its runs "as a player" are
    // its own, so there is nothing to give.
    if (geteuid() != 0) {
        return true;
    }
    // To be called after the files are written: the recursive chown covers what the folder holds
    // at that moment, and a file made later by root would still belong to root.
    return QProcess::execute("chown", {"-R", "65534:65534", dossier}) == 0;
}

// A folder holding a source of words and the list it is to replace.
struct SourceEtListe {
    // Writes both files at once, so that a test holding this object starts with a source and an
    // older list already on disk.
    SourceEtListe(const QByteArray& mots, const QByteArray& ancienne) {
        QVERIFY(ecrire(source, mots));
        QVERIFY(ecrire(liste, ancienne));
    }
    // Declared before the two paths because members are initialised in the order of their
    // declaration, and both paths are built from this folder. The folder and all it holds are
    // removed with the object.
    QTemporaryDir dossier;
    const QString source = dossier.filePath(QStringLiteral("mots"));
    const QString liste = dossier.filePath(QStringLiteral("liste.txt"));
};

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data: that one fills a table,
// and the test runs once for each row, reading its columns with QFETCH by name and type. A column
// renamed or retyped in one place must be changed in the other. The tests that need files make a
// folder of their own, so they depend neither on one another nor on their order.
class TestListeDuJeu : public QObject {
    Q_OBJECT

private slots:
    void convertir_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("liste");
        // The summary as the tool writes it to its error output, without the "tarvello-liste : "
        // before it and the line end after it, which convertir() adds.
        QTest::addColumn<QString>("bilan");
        const QStringList aucune;
        QTest::newRow("un mot par ligne") << QByteArray("chat\nniche\n") << aucune
                                          << QByteArray("CHAT NICHE") << "2 mots écrits.";
        QTest::newRow("CR LF") << QByteArray("chat\r\ntach\r\n") << aucune
                               << QByteArray("CHAT TACH") << "2 mots écrits.";
        // The list has one byte per letter in Windows-1252: É is C9, È is C8, Œ is 8C and Ÿ is 9F.
        // These last two lie between 80 and 9F, where Latin-1 has no letters, so a conversion to
        // Latin-1 would lose them.
        QTest::newRow("accents et ligatures")
            << QByteArray("élève\nœuvre\nÿ\n") << aucune << QByteArray("\xC9L\xC8VE \x8CUVRE \x9F")
            << "3 mots écrits.";
        // The bytes CC 81 are the combining acute accent U+0301. After an e, it must give the same
        // single byte C9 as the composed é (C3 A9) at the end of the word; taken alone, the accent
        // has no place in Windows-1252 and the word would be lost.
        QTest::newRow("e et accent combinant") << QByteArray("e\xCC\x81t\xC3\xA9\n") << aucune
                                               << QByteArray("\xC9T\xC9") << "1 mot écrit.";
        QTest::newRow("hors du code")
            << QByteArray("жук\nchat\n日本\n") << aucune << QByteArray("CHAT")
            << "1 mot écrit, 2 omis (hors de Windows-1252).";
        // The byte E9 begins a sequence of three bytes in UTF-8, which the end of the line cuts
        // short. The damage must stop at that line and not swallow the next one: two lines out of
        // five are left out, and the other three are kept.
        QTest::newRow("UTF-8 invalide, coupe en fin de mot")
            << QByteArray("caf\xE9\n\xFF\xFE\nrat\nchat\nniche\n") << aucune
            << QByteArray("RAT CHAT NICHE") << "3 mots écrits, 2 omis (pas en UTF-8 valide).";
        // Eight lines, each with something other than a letter: a space, a hyphen, an apostrophe,
        // full stops, a digit, a tab, the control byte 1A and a zero byte. The zero is added by
        // itself because a QByteArray made from a plain literal ends at the first zero, which
        // would cut off "u" and "rat".
        QTest::newRow("autre chose que des lettres")
            << QByteArray("la haye\nporte-clé\naujourd'hui\nc.-à-d.\nmp3\na\tb\nx\x1Ay\nt") + '\0' +
                   QByteArray("u\nrat")
            << aucune << QByteArray("RAT") << "1 mot écrit, 8 omis (pas faits que de lettres).";
        // "a" and "de" have one and two letters and go; "rat" and "œil" have exactly three and
        // stay, so the minimum itself is allowed.
        QTest::newRow("minimum de trois lettres")
            << QByteArray("a\nde\nrat\nœil\n") << QStringList{"--minimum", "3"}
            << QByteArray("RAT \x8CIL") << "2 mots écrits, 2 omis (trop courts).";
        // Each word left out is counted under one reason. 日 is a single letter, so it is also
        // under the minimum of two, yet it counts as outside Windows-1252 and not as too short:
        // four lines give one word written and three left out. The summary also takes its singular
        // forms here.
        QTest::newRow("un omis de chaque raison")
            << QByteArray("a\nporte-clé\nrat\n日\n") << QStringList{"--minimum", "2"}
            << QByteArray("RAT")
            << "1 mot écrit, 1 omis (pas fait que de lettres), 1 omis (hors de Windows-1252), 1 "
               "omis (trop court).";
        // Empty lines are passed over without being counted as words left out: the summary speaks
        // of the one word alone.
        QTest::newRow("lignes vides")
            << QByteArray("\n\nrat\n\n") << aucune << QByteArray("RAT") << "1 mot écrit.";
        // The mark EF BB BF must go before the first word is judged, or "chat" would be left out
        // for a character that is no letter. The literal is cut in two because the c of "chat" is
        // a hexadecimal digit and would be read as part of the last escape.
        QTest::newRow("marque d'ordre UTF-8")
            << QByteArray("\xEF\xBB\xBF"
                          "chat\nrat\n")
            << aucune << QByteArray("CHAT RAT") << "2 mots écrits.";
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
        // The whole error output is compared, so any extra warning fails the test. The summary
        // goes there even on success, which leaves the standard output free to receive the list
        // itself.
        QCOMPARE(s.erreurs, QStringLiteral("tarvello-liste : ") + bilan + u'\n');
        QCOMPARE(lire(sortie), liste);
        // A list made anew must not be open to writing by every user of the machine.
        QCOMPARE(QFileInfo(sortie).permissions() & QFile::WriteOther, QFile::Permissions());
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files).size(), 2); // nothing left over
    }

    void uneListeRemplaceeGardeSesDroitsEtSonLien() {
        const SourceEtListe f("loup\n", "RAT");
        const QTemporaryDir& dossier = f.dossier;
        const QString& source = f.source;
        const QString& liste = f.liste;
        // Mode 0640, set on the old list so that the comparison after the run can tell whether the
        // new one took it over.
        QVERIFY(
            QFile::setPermissions(liste, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        const QString lien = dossier.filePath(QStringLiteral("lien.txt"));
        // The link holds a relative name, which is resolved from the folder of the link. A tool
        // that replaced the link instead of what it names would leave "RAT" in liste.txt.
        QVERIFY(QFile::link(QStringLiteral("liste.txt"), lien));
        // Planted where a less careful tool would write first.
        const QString piege = dossier.filePath(QStringLiteral("piege"));
        // The names ending in ".provisoire" are links to this file. A tool that opened such a
        // guessable name for its new list would write through the link, and "PIEGE" would be
        // overwritten.
        QVERIFY(ecrire(piege, "PIEGE"));
        QVERIFY(QFile::link(piege, lien + QStringLiteral(".provisoire")));
        QVERIFY(QFile::link(piege, liste + QStringLiteral(".provisoire")));

        const Sortie s = lancer({source, lien});
        QCOMPARE(s.code, 0);
        QVERIFY(QFileInfo(lien).isSymLink()); // the link stays, and names the new list
        QCOMPARE(lire(liste), QByteArray("LOUP"));
        // The mask keeps Qt's bits for the owner (7000), the group (0070) and the others (0007).
        // It drops 0700, the rights of the user running the test, which Qt reports as well and
        // which would make the comparison fail.
        QCOMPARE(QFileInfo(liste).permissions() & 0x7077, // owner, group, others
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        QCOMPARE(lire(piege), QByteArray("PIEGE"));
    }

    void rienNEstDetruit_data() {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QByteArray>("autre"); // the source of the case "autre"
        QTest::addColumn<qint64>("panne");     // where reading it fails, or -1
        QTest::newRow("source absente") << "absente" << QByteArray() << -1LL;
        QTest::newRow("liste vide sur une liste") << "vide" << QByteArray() << -1LL;
        QTest::newRow("source et destination inversees") << "inversees" << QByteArray() << -1LL;
        QTest::newRow("destination qui est la source") << "meme" << QByteArray() << -1LL;
        QTest::newRow("destination par un lien vers la source") << "lien" << QByteArray() << -1LL;
        // Nine bytes repeated 50,000 times make 450,000 bytes. A failure from byte 300,000 comes
        // after two thirds of the source, one from 430,000 within its last 20,000 bytes, when
        // nearly all the words have already been read.
        const QByteArray mots = QByteArray("rat\nloup\n").repeated(50000);
        QTest::newRow("erreur de lecture au milieu") << "autre" << mots << 300000LL;
        QTest::newRow("erreur de lecture au dernier bloc") << "autre" << mots << 430000LL;
        // 70,000 bytes without a line end, past the 65,536 allowed for a line. Good words stand
        // before and after it, and the source is refused all the same.
        QTest::newRow("ligne trop longue")
            << "autre" << mots + QByteArray(70000, 'x') + "\nsouris\n"
            << -1LL;
        QTest::newRow("retours chariot seuls") << "autre" << QByteArray("chat\rniche\r") << -1LL;
        // One word out of four lines is fit to keep. A tool content with one word would replace
        // the old list of two by "CHAT".
        QTest::newRow("presque rien que du bruit")
            << "autre" << QByteArray("chat\n\x01\x02\n\xFF\n\x80\x81\n") << -1LL;
    }

    // Each mistake leaves every file as it was, says why, and fails.
    void rienNEstDetruit() {
        QFETCH(QString, cas);
        QFETCH(QByteArray, autre);
        QFETCH(qint64, panne);
        QTemporaryDir dossier;
        const QString source = dossier.filePath(QStringLiteral("mots"));
        QVERIFY(ecrire(source, "chat\nniche\n"));
        const QString liste = dossier.filePath(QStringLiteral("liste.txt"));
        QVERIFY(ecrire(liste, "RAT LOUP"));
        const QString vide = dossier.filePath(QStringLiteral("vide"));
        QVERIFY(ecrire(vide, ""));
        const QString lien = dossier.filePath(QStringLiteral("lien.txt"));
        QVERIFY(QFile::link(source, lien));
        const QString fichierAutre = dossier.filePath(QStringLiteral("autre"));
        QVERIFY(ecrire(fichierAutre, autre));
        // The last branch, without a test of its own, is the case "lien": a new case added to the
        // table without a branch here would silently run as that one.
        const QStringList arguments =
            cas == "absente"     ? QStringList{dossier.filePath("absente"), liste}
            : cas == "vide"      ? QStringList{vide, liste}
            : cas == "inversees" ? QStringList{liste, source} // the list has no line of letters
            : cas == "meme"      ? QStringList{source, source}
            : cas == "autre"     ? QStringList{fichierAutre, liste}
                                 : QStringList{source, lien};
        const QStringList pannes = panne >= 0
                                       ? QStringList{"TARVELLO_PANNE_LECTURE=" + fichierAutre +
                                                     u':' + QString::number(panne)}
                                       : QStringList{};
        // The new list is made in one of two ways, as an unnamed file or, where the file system
        // has none, as a named one. Each has its own way of leaving something behind, so both are
        // run. The second run uses the files of the first, which must have left them as they were.
        for (const bool sansNom : {false, true}) {
            const Sortie s = lancer(
                arguments, false,
                pannes + (sansNom ? QStringList{"TARVELLO_PANNE_SANS_NOM=1"} : QStringList{}));
            QCOMPARE(s.code, 1);
            QVERIFY(s.erreurs.startsWith(QLatin1String("tarvello-liste : ")));
            // These two cases fail over the content of the source, with a list to keep at the
            // destination, so the message must also reassure the player about it. For the others,
            // the beginning of the message is what is checked.
            if (cas == "autre" || cas == "vide") {
                QVERIFY2(s.erreurs.endsWith("l'ancienne liste reste telle quelle.\n"),
                         qPrintable(s.erreurs));
            }
            QCOMPARE(lire(source), QByteArray("chat\nniche\n"));
            QCOMPARE(lire(liste), QByteArray("RAT LOUP"));
            // Five files were made: mots, liste.txt, vide, lien.txt and autre. Hidden files are
            // counted too, since the tool's named new file begins with a dot and would otherwise
            // go unseen.
            QCOMPARE(
                QDir(dossier.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(),
                5);
        }
    }

    void nEcritQueDesFichiersOrdinaires_data() {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("raison");
        // /dev/full can be opened and fails each write as a full disk does. The message expected
        // is about the kind of file, so the tool has to look at what the destination is before it
        // writes.
        QTest::newRow("peripherique") << "/dev/full"
                                      << "/dev/full : ce n'est pas un fichier ordinaire.";
        QTest::newRow("dossier") << QDir::tempPath() << QDir::tempPath() + " : c'est un dossier.";
        QTest::newRow("dossier absent") << "/absent/l.txt"
                                        << "/absent/l.txt : le dossier /absent n'existe pas.";
    }

    void nEcritQueDesFichiersOrdinaires() {
        QFETCH(QString, destination);
        QFETCH(QString, raison);
        QTemporaryDir dossier;
        const QString source = dossier.filePath(QStringLiteral("mots"));
        QVERIFY(ecrire(source, "chat\n"));
        const QFileInfo avant(destination);
        const Sortie s = lancer({source, destination});
        QCOMPARE(s.code, 1);
        QCOMPARE(s.erreurs, QStringLiteral("tarvello-liste : ") + raison + u'\n');
        const QFileInfo apres(destination);
        QCOMPARE(apres.isFile(), avant.isFile());
        QCOMPARE(apres.isDir(), avant.isDir());
    }

    // A source that gives no list says what it is, in French, and writes nothing.
    void uneSourceSansListeDitPourquoi_data() {
        // The kind of source to set up: "fichier" and "panne" write the bytes to a file, "dossier"
        // and "prise" make a folder or a socket, "absente" makes nothing, and a value beginning
        // with a slash is itself the path to read.
        QTest::addColumn<QString>("forme");
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QString>("raison");
        // The length, 8, is given because the text holds zeros, at which the array would otherwise
        // stop: two bytes for the mark, then three characters of two bytes each.
        QTest::newRow("UTF-16 avec marque") << "fichier"
                                            << QByteArray("\xFF\xFE"
                                                          "c\0h\0\n\0",
                                                          8)
                                            << "est en UTF-16, ou n'est pas du texte";
        // Without a mark, the zero bytes alone give UTF-16 away: the nine characters become 18
        // bytes, every other one zero.
        QByteArray sansMarque;
        for (const char c : QByteArray("chat\nrat\n")) {
            sansMarque.append('\0').append(c); // big-endian
        }
        QTest::newRow("UTF-16 sans marque")
            << "fichier" << sansMarque << "est en UTF-16, ou n'est pas du texte";
        QTest::newRow("Windows-1252") << "fichier"
                                      << QByteArray("\xE9"
                                                    "cole\nch\xE2"
                                                    "teau\n")
                                      << "n'est pas en UTF-8";
        QTest::newRow("vide") << "fichier" << QByteArray() << "ne donne aucun mot.";
        QTest::newRow("lignes vides et blancs")
            << "fichier" << QByteArray("\n\r\n \n\n") << "ne donne aucun mot.";
        // Without a single line feed, the source would read as one long line that is no word. The
        // message must name the real cause and the command that cures it, rather than say that no
        // word was found.
        QTest::newRow("retours chariot seuls")
            << "fichier" << QByteArray("chat\rrat\rniche\r")
            << "finit ses lignes par un retour chariot seul : convertissez-le d'abord (tr '\\r' "
               "'\\n').";
        // A word, then bytes that are no text, of which a few lines read as words.
        QByteArray bruit("abc\n");
        // The seed is fixed so that the noise, a little over a million bytes, is the same at each
        // run: which of its lines happen to read as words does not change from one run to the
        // next.
        QRandomGenerator hasard(39);
        for (int i = 0; i < 1 << 20; ++i) {
            bruit.append(static_cast<char>(hasard.bounded(256)));
        }
        QTest::newRow("du texte puis du bruit") << "fichier" << bruit << "ne sont pas du texte.";
        QTest::newRow("ligne trop longue")
            << "fichier" << QByteArray("chat\n") + QByteArray(1 << 20, 'a') + "\nsouris\n"
            << ": la ligne 2 a plus de 65536 octets, ce qu'aucune liste d'un mot par ligne n'a.";
        // This source has no end, so the tool must decide from its first bytes; reading it whole
        // before judging it would run into the time limit of lancerCommande().
        QTest::newRow("/dev/zero")
            << "/dev/zero" << QByteArray() << "est en UTF-16, ou n'est pas du texte";
        // A disk that fails in the middle of the source, past its first blocks.
        QTest::newRow("erreur de lecture")
            << "panne" << QByteArray("chat\nniche\n").repeated(100000)
            << ": erreur de lecture (erreur d'entrée-sortie).";
        // Three lines of four are not valid UTF-8 and "rat" is. The one good word must not be
        // enough to write a list that has silently lost the accented ones.
        QTest::newRow("Windows-1252 et quelques mots sans accent")
            << "fichier"
            << QByteArray("\xE9"
                          "cole\nch\xE2"
                          "teau\nrat\nm\xE8re\n")
            << "n'est pas en UTF-8 : convertissez-le d'abord (iconv -f WINDOWS-1252 -t UTF-8 s'il "
               "est en Windows-1252).";
        QTest::newRow("absente") << "absente" << QByteArray() << ": fichier absent.";
        QTest::newRow("dossier") << "dossier" << QByteArray() << ": c'est un dossier.";
        QTest::newRow("prise") << "prise" << QByteArray()
                               << ": c'est une prise de communication, pas un fichier.";
    }

    void uneSourceSansListeDitPourquoi() {
        QFETCH(QString, forme);
        QFETCH(QByteArray, octets);
        QFETCH(QString, raison);
        QTemporaryDir dossier;
        const QString source =
            forme.startsWith(u'/') ? forme : dossier.filePath(QStringLiteral("mots"));
        // "absente", "prise" and the paths given whole get nothing here: the socket's file is made
        // further down by bind().
        if (forme == "fichier" || forme == "panne") {
            QVERIFY(ecrire(source, octets));
        } else if (forme == "dossier") {
            QVERIFY(QDir().mkdir(source));
        }
        const int prise = forme == "prise" ? ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0) : -1;
        // QVERIFY and QCOMPARE leave the function as soon as they fail, so the socket is closed by
        // a guard and not by a last line that might not be reached.
        const auto fermer = qScopeGuard([prise] {
            if (prise >= 0) {
                ::close(prise);
            }
        });
        if (forme == "prise") {
            sockaddr_un adresse{};
            adresse.sun_family = AF_UNIX;
            const QByteArray nom = source.toLocal8Bit();
            // The name must be strictly shorter than the array: the copy adds no zero, and the one
            // that ends the name is left over from the structure being set to zeros above.
            QVERIFY(prise >= 0 && static_cast<std::size_t>(nom.size()) < sizeof adresse.sun_path);
            std::copy(nom.begin(), nom.end(), adresse.sun_path);
            // Binding is what creates the socket's file under the name of the source. Nobody needs
            // to listen on it, since the tool is to refuse it for its kind.
            QCOMPARE(::bind(prise, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse), 0);
        }
        const QString liste = dossier.filePath(QStringLiteral("liste.txt"));
        const QStringList pannes = forme == "panne"
                                       ? QStringList{"TARVELLO_PANNE_LECTURE=" + source + ":200000"}
                                       : QStringList{};
        const Sortie s = lancer({source, liste}, false, pannes);
        QCOMPARE(s.code, 1);
        QVERIFY2(s.erreurs.contains("tarvello-liste : " + source) && s.erreurs.contains(raison),
                 qPrintable(s.erreurs));
        QVERIFY(!QFileInfo::exists(liste));
        // The source itself is the one file allowed, where the case made one in this folder; a
        // folder is not counted among files. QDir::System is needed for the socket to be listed.
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
                 forme == "fichier" || forme == "prise" || forme == "panne" ? 1 : 0);
    }

    // What a player may not read or write is said, with the reason, as the game says it.
    void unRefusDitPourquoi() {
        const SourceEtListe f("chat\n", "RAT");
        const QTemporaryDir& dossier = f.dossier;
        const QString& source = f.source;
        const QString& liste = f.liste;
        // The runs below are made as nobody when the tests run as root. The temporary folder
        // admits its owner alone, so it has to change hands along with the two files; otherwise
        // the tool would be stopped at the folder, with another message.
        if (geteuid() == 0) {
            for (const QString& f : {dossier.path(), source, liste}) {
                QVERIFY(::chown(f.toLocal8Bit().constData(), 65534, 65534) == 0);
            }
        }
        // Writing without reading: the source is there and belongs to the player, but cannot be
        // opened to be read.
        QVERIFY(QFile::setPermissions(source, QFile::WriteOwner));
        Sortie s = lancer({source, liste}, true);
        QCOMPARE(s.erreurs, "tarvello-liste : " + source + " : permission refusée.\n");
        // Each right is given back before the next one is taken away, so that a run meets one
        // obstacle and its message can have just one cause.
        QVERIFY(QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(QFile::setPermissions(liste, QFile::ReadOwner));
        s = lancer({source, liste}, true);
        QCOMPARE(s.erreurs, "tarvello-liste : " + liste +
                                " : le fichier n'est pas modifiable (permission refusée) ; "
                                "l'ancienne liste reste telle quelle.\n");
        QVERIFY(QFile::setPermissions(liste, QFile::ReadOwner | QFile::WriteOwner));
        // The list may be written here, but its folder takes no new file. The tool writes a new
        // list beside the old one and then swaps them, so it must refuse, and not fall back on
        // writing over the old list.
        QVERIFY(QFile::setPermissions(dossier.path(), QFile::ReadOwner | QFile::ExeOwner));
        s = lancer({source, liste}, true);
        // Given back before the comparison, which may leave the function: without the right to
        // write, an ordinary user could not empty the temporary folder when it is removed.
        QVERIFY(QFile::setPermissions(dossier.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(s.erreurs, "tarvello-liste : " + liste + " : le dossier " + dossier.path() +
                                " n'accepte pas de nouveau fichier (permission refusée) ; "
                                "l'ancienne liste reste telle quelle.\n");
        QCOMPARE(s.code, 1);
        QCOMPARE(lire(liste), QByteArray("RAT"));
    }

    // A full disk at any point of the write: before the first block, inside one, at the
    // very last byte. It takes a file system small enough to fill: a tmpfs, which only
    // root can mount; elsewhere this is skipped.
    void unDisquePleinGardeLAncienneListe_data() {
        QTest::addColumn<int>("pagesLibres");
        QTest::addColumn<bool>("reussit");
        // The list takes 10 pages and one byte: 40,960 bytes of words, and one more.
        QTest::newRow("aucune place") << 0 << false;
        QTest::newRow("dans le premier bloc") << 3 << false;
        // Ten pages of 4,096 bytes hold 40,960 bytes, one short of the list. The failure comes at
        // the very end, where a tool that did not check its last write would take a truncated list
        // for a whole one.
        QTest::newRow("au tout dernier octet") << 10 << false;
        // Eleven pages are enough for the new list alone. The page of the old list is not among
        // them, since both exist until the new one takes its place.
        QTest::newRow("juste assez") << 11 << true;
    }

    void unDisquePleinGardeLAncienneListe() {
        QFETCH(int, pagesLibres);
        QFETCH(bool, reussit);
        QTemporaryDir dossier;
        const QString petit = dossier.filePath(QStringLiteral("petit"));
        QVERIFY(QDir().mkpath(petit));
        QProcess mount;
        mount.start(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=256k", "tmpfs", petit});
        if (geteuid() != 0 || !mount.waitForFinished() || mount.exitCode() != 0) {
            QSKIP("no small file system can be mounted here (it takes root)");
        }
        // Declared after the temporary folder, hence run before that folder is removed: it could
        // not be deleted with a file system still mounted in it. It also covers each early return
        // below.
        const auto demonter =
            qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {petit}); });
        // 4,095 words of 9 letters and a space, then one of 11: 40,961 bytes.
        const QString source = dossier.filePath(QStringLiteral("mots"));
        // 4,095 times 10 bytes make 40,950, and the last word, without a space after it, adds 11:
        // 40,961. The source lies outside the small file system so that it takes none of its room.
        QVERIFY(ecrire(source, QByteArray("abcdefghi\n").repeated(4095) + "abcdefghijk\n"));
        const QString liste = petit + QStringLiteral("/liste.txt");
        QVERIFY(ecrire(liste, "RAT"));
        // Filled but for the pages asked, whatever the file system keeps for itself.
        struct statvfs place {};
        // Measured once the old list is in place, since that list takes a page too. What is left,
        // less the pages asked, is then filled: with 60 pages free and 3 asked, the filler is 57
        // pages long.
        QVERIFY(statvfs(petit.toLocal8Bit().constData(), &place) == 0);
        const qint64 page = static_cast<qint64>(place.f_bsize);
        const qint64 libre = static_cast<qint64>(place.f_bavail) * page;
        QVERIFY(
            ecrire(petit + QStringLiteral("/plein"), QByteArray(libre - pagesLibres * page, 'x')));
        // Measured again, because the cases rest on an exact number of pages: a filler cut short,
        // or a page taken by something else, shows here and not as a puzzling result of the tool.
        QVERIFY(statvfs(petit.toLocal8Bit().constData(), &place) == 0);
        QCOMPARE(static_cast<qint64>(place.f_bavail), pagesLibres);

        const Sortie s = lancer({source, liste});
        const QStringList restants = QDir(petit).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(restants, (QStringList{"liste.txt", "plein"}));
        if (reussit) {
            QCOMPARE(s.code, 0);
            QCOMPARE(QFileInfo(liste).size(), 40961);
            return;
        }
        QCOMPARE(s.code, 1);
        QCOMPARE(s.erreurs, "tarvello-liste : " + liste +
                                " : disque plein ; l'ancienne liste reste telle quelle.\n");
        QCOMPARE(lire(liste), QByteArray("RAT"));
    }

    // A name that stands for a file the caller opened is written into where it stands, as
    // cp writes into it: the redirection's file keeps what it had, a pipe gets the list.
    void ecritDansLeFichierOuvert_data() {
        QTest::addColumn<QString>("script"); // run in a folder of "mots" and "journal"
        QTest::addColumn<bool>("panne");     // reading the source fails in its middle
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("journal");
        QTest::addColumn<QString>("message");
        const QByteArray avant("AVANT\n");
        // Ten thousand times the 11 bytes of "CHAT NICHE ", less the last space: 109,999 bytes and
        // 20,000 words.
        const QByteArray liste = QByteArray("CHAT NICHE ").repeated(10000).chopped(1);
        QTest::newRow(">> /dev/stdout") << R"("$0" mots /dev/stdout >>journal)" << false << 0
                                        << avant + liste << "20000 mots écrits.";
        QTest::newRow("/dev/fd/3 ouvert par >>") << R"("$0" mots /dev/fd/3 3>>journal)" << false
                                                 << 0 << avant + liste << "20000 mots écrits.";
        // With a single > the shell empties the journal before the tool starts, so "AVANT" is gone
        // and the list stands alone. With >> above, the list must come after what was there.
        QTest::newRow("/proc/self/fd/1 par >") << R"("$0" mots /proc/self/fd/1 >journal)" << false
                                               << 0 << liste << "20000 mots écrits.";
        QTest::newRow("tube") << R"("$0" mots /dev/stdout | cat >journal)" << false << 0 << liste
                              << "20000 mots écrits.";
        // The journal is expected exactly as it was, without the words read before the failure: an
        // open file cannot be swapped for another, so nothing may be written to it until the whole
        // source has been read.
        QTest::newRow("erreur de lecture, >>")
            << R"("$0" mots /dev/stdout >>journal)" << true << 1 << avant
            << "mots : erreur de lecture (erreur d'entrée-sortie).";
        // The code expected is not compared for a pipe. What counts is that cat received nothing
        // to add to the journal.
        QTest::newRow("erreur de lecture, tube")
            << R"("$0" mots /dev/stdout | cat >>journal)" << true << 0 << avant
            << "mots : erreur de lecture (erreur d'entrée-sortie).";
        QTest::newRow("descripteur fermé") << R"("$0" mots /dev/fd/9)" << false << 1 << avant
                                           << "/dev/fd/9 : aucun fichier n'est ouvert sous le "
                                              "numéro 9.";
        QTest::newRow("ouvert en lecture")
            << R"("$0" mots /dev/stdin <journal)" << false << 1 << avant
            << "/dev/stdin : le fichier ouvert sous le numéro 0 ne "
               "l'est qu'en lecture.";
        // Appending to the file being read would feed the tool its own output. The script names it
        // by a redirection, so comparing the two names would not reveal it: the files themselves
        // have to be compared.
        QTest::newRow("la source elle-même") << R"("$0" mots /dev/stdout >>mots)" << false << 1
                                             << avant << "/dev/stdout est la source";
        QTest::newRow("nouveau fichier sous /proc")
            << R"("$0" mots /proc/x.txt)" << false << 1 << avant
            << "/proc/x.txt : le dossier /proc est au noyau, qui n'y garde que ses propres "
               "fichiers : aucune liste ne peut s'y écrire.";
        QTest::newRow("fichier du noyau") << R"("$0" mots /proc/self/comm)" << false << 1 << avant
                                          << "/proc/self/comm : le dossier /proc/self est au "
                                             "noyau";
    }

    void ecritDansLeFichierOuvert() {
        QFETCH(QString, script);
        QFETCH(bool, panne);
        QFETCH(int, code);
        QFETCH(QByteArray, journal);
        QFETCH(QString, message);
        for (const bool enJoueur : {false, true}) {
            QTemporaryDir dossier;
            const QString mots = dossier.filePath(QStringLiteral("mots"));
            // 11 bytes repeated 10,000 times: 110,000 bytes, so that a failure from byte 70,000
            // falls well inside the source.
            QVERIFY(ecrire(mots, QByteArray("chat\nniche\n").repeated(10000)));
            QVERIFY(ecrire(dossier.filePath(QStringLiteral("journal")), "AVANT\n"));
            QVERIFY(donnerAuJoueur(dossier.path()));
            const QStringList pannes =
                panne ? QStringList{"TARVELLO_PANNE_LECTURE=" + mots + ":70000"} : QStringList{};
            // The scripts use relative names, hence the change of folder. The simulated failure
            // still finds its file, since it compares the path the system gives for the open
            // descriptor, which is absolute.
            const Sortie s = lancerSh("cd '" + dossier.path() + "' && " + script, enJoueur, pannes);
            // The status of a pipeline is that of its last command, here cat, and says nothing of
            // the tool.
            if (!script.contains(u'|')) {
                QCOMPARE(s.code, code);
            }
            QVERIFY2(s.erreurs.contains(message), qPrintable(s.erreurs));
            QCOMPARE(lire(dossier.filePath(QStringLiteral("journal"))), journal);
            QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
        }
    }

    // A name of 255 bytes, as long as the system allows, with a new file's name that
    // could not be that long.
    void unNomDe255Octets() {
        // 251 letters and the four characters of ".txt", each one byte. A new file named after the
        // list with anything added would go past the limit and could not be created.
        const QString nom = QString(251, u'l') + QStringLiteral(".txt");
        for (const bool enJoueur : {false, true}) {
            for (const bool sansNom : {false, true}) {
                QTemporaryDir dossier;
                QVERIFY(ecrire(dossier.filePath(QStringLiteral("mots")), "chat\n"));
                QVERIFY(donnerAuJoueur(dossier.path()));
                const QStringList pannes =
                    sansNom ? QStringList{"TARVELLO_PANNE_SANS_NOM=1"} : QStringList{};
                const QString liste = dossier.filePath(nom);
                // The first run creates the list and the second, with other words, replaces it:
                // putting a new file under a free name and under a name already taken are not the
                // same operation.
                Sortie s = lancer({dossier.filePath("mots"), liste}, enJoueur, pannes);
                QCOMPARE(s.erreurs, QStringLiteral("tarvello-liste : 1 mot écrit.\n"));
                QVERIFY(ecrire(dossier.filePath(QStringLiteral("mots")), "niche\n"));
                s = lancer({dossier.filePath("mots"), liste}, enJoueur, pannes);
                QCOMPARE(s.code, 0);
                QCOMPARE(lire(liste), QByteArray("NICHE"));
                QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
            }
        }
    }

    // A line longer than the memory allowed is refused without being read whole: the
    // reading stops at its first 64 KiB, far under the limit.
    void uneLigneTropLongueSousUneLimiteDeMemoire() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer reserves more address space than the limit");
#endif
        // The second line is 160 blocks of 1 MiB, while the tool is allowed 120 MiB of address
        // space in all. Holding the line in memory is thus impossible, and the expected message
        // proves that the tool gave up early instead of running out.
        QTemporaryDir dossier;
        const QString source = dossier.filePath(QStringLiteral("mots"));
        QFile fichier(source);
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write("chat\n");
        const QByteArray bloc(1 << 20, 'a');
        for (int i = 0; i < 160; ++i) {
            QCOMPARE(fichier.write(bloc), bloc.size());
        }
        fichier.write("\nsouris\n");
        // Closed before the run, so that what QFile still holds in its buffer reaches the disk and
        // the tool sees the whole source.
        fichier.close();
        const QString liste = dossier.filePath(QStringLiteral("liste.txt"));
        QVERIFY(ecrire(liste, "RAT"));
        // prlimit sets the limit on itself and then becomes the tool, which keeps it. The limit
        // therefore does not touch the test program.
        const Sortie s = lancerCommande(
            {"prlimit", "--as=" + QString::number(120 << 20), TARVELLO_LISTE, source, liste}, {});
        QCOMPARE(s.code, 1);
        QCOMPARE(s.erreurs, "tarvello-liste : " + source +
                                " : la ligne 2 a plus de 65536 octets, ce qu'aucune liste d'un "
                                "mot par ligne n'a ; l'ancienne liste reste telle quelle.\n");
        QCOMPARE(lire(liste), QByteArray("RAT"));
    }

    // What the replaced list had, it keeps: its access control list with its mask, its
    // extended attributes, its owner; or it is not replaced, and the reason says why.
    void laListeRemplaceeGardeCeQuElleAvait_data() {
        QTest::addColumn<QString>("preparation"); // run as root (or the caller) in the folder
        QTest::addColumn<bool>("enJoueur");
        QTest::addColumn<bool>("racine"); // the case takes root to be set up
        // Not the same as enJoueur: this tells whether the preparation needs root, as a chown to
        // another user does, and the test is skipped without it.
        QTest::addColumn<QString>("refus");
        QTest::newRow("ACL et masque")
            << "setfacl -m u:65534:rw- liste.txt" << false << false << QString();
        QTest::newRow("attribut étendu")
            << "setfattr -n user.tarvello -v bonjour liste.txt" << false << false << QString();
        // A file created in this folder takes on the default access control list. The old list,
        // made before it was set, has none, so the new one must be rid of what it inherited to be
        // the same.
        QTest::newRow("ACL par défaut du dossier, aucune sur la liste")
            << "setfacl -d -m u:65534:rwx ." << false << false << QString();
        // The write permission is missing for everyone. Root could replace the file regardless,
        // but a list marked read-only is refused to root as well.
        QTest::newRow("lecture seule, même pour root")
            << "chmod 444 liste.txt" << false << false
            << "le fichier n'est pas modifiable (permission refusée)";
        QTest::newRow("propriétaire gardé par root")
            << "chown 65534:65534 liste.txt && chmod 666 liste.txt" << false << true << QString();
        QTest::newRow("ACL et attribut gardés par leur propriétaire")
            << "chown -R 65534:65534 . && setfacl -m u:0:rw- liste.txt && setfattr -n "
               "user.tarvello -v bonjour liste.txt"
            << true << true << QString();
        // Nobody may write the list and create files in the folder, so the replacement itself
        // would work. It would however change the owner from root to nobody, and an ordinary user
        // cannot give a file away: hence the refusal.
        QTest::newRow("liste d'un autre")
            << "chown 0:0 liste.txt && chmod 666 liste.txt && chmod 777 ." << true << true
            << "la liste appartient à root : une nouvelle serait à nobody, et seul root peut la "
               "lui rendre";
        // DOSSIER stands for the path of the temporary folder, unknown when the table is built;
        // the test puts it in before comparing.
        QTest::newRow("liste d'un autre, dossier sticky")
            << "chown 0:0 liste.txt && chmod 666 liste.txt && chmod 1777 ." << true << true
            << "la liste appartient à root et DOSSIER est un dossier à accès restreint (sticky), "
               "où seul le propriétaire d'un fichier peut le remplacer";
        QTest::newRow("groupe d'un autre")
            << "chown 65534:0 liste.txt && chmod 666 liste.txt && chmod 777 ." << true << true
            << "la liste est du groupe root, auquel nobody n'appartient pas : une nouvelle ne "
               "pourrait pas "
               "le garder";
    }

    void laListeRemplaceeGardeCeQuElleAvait() {
        QFETCH(QString, preparation);
        QFETCH(bool, enJoueur);
        QFETCH(bool, racine);
        QFETCH(QString, refus);
        if (racine && geteuid() != 0) {
            QSKIP("setting up another user's file takes root");
        }
        QTemporaryDir dossier;
        QVERIFY(ecrire(dossier.filePath(QStringLiteral("mots")), "chat\nniche\n"));
        const QString liste = dossier.filePath(QStringLiteral("liste.txt"));
        QVERIFY(ecrire(liste, "RAT"));
        // The temporary folder admits its owner alone. The right to pass through it is added for
        // the others, so that nobody can reach the files by their path; some preparations then
        // widen or replace this mode.
        QVERIFY(QFile::setPermissions(dossier.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                          QFile::ExeOwner | QFile::ExeOther));
        QProcess shell;
        shell.setWorkingDirectory(dossier.path());
        shell.start("sh", {"-c", preparation});
        QVERIFY(shell.waitForFinished());
        // Access control lists and extended attributes depend on the file system and on tools
        // being installed. Where the preparation fails, the case has nothing to prove and is
        // skipped.
        if (shell.exitCode() != 0) {
            QSKIP(qPrintable("this file system or set-up refuses: " + preparation));
        }
        // Everything that may be kept, as the tools that show it give it.
        const auto etat = [&] {
            // Numeric owner, group and mode, then the access control list, then the extended
            // attributes of all name spaces. They go into one text, so that a single comparison
            // covers them.
            QProcess p;
            p.setWorkingDirectory(dossier.path());
            p.start("sh", {"-c", "stat -c '%u %g %A' liste.txt && getfacl -cpn liste.txt && "
                                 "getfattr -d -m - liste.txt"});
            p.waitForFinished();
            return p.readAll();
        };
        const QByteArray avant = etat();
        const Sortie s = lancer({dossier.filePath("mots"), liste}, enJoueur);
        if (refus.isEmpty()) {
            QCOMPARE(s.erreurs, QStringLiteral("tarvello-liste : 2 mots écrits.\n"));
            QCOMPARE(lire(liste), QByteArray("CHAT NICHE"));
        } else {
            QCOMPARE(s.code, 1);
            QCOMPARE(s.erreurs, "tarvello-liste : " + liste + " : " +
                                    QString(refus).replace("DOSSIER", dossier.path()) +
                                    " ; l'ancienne liste reste telle quelle.\n");
            QCOMPARE(lire(liste), QByteArray("RAT"));
        }
        // Compared after a success and after a refusal alike: the list is either replaced by one
        // with the same state, or not touched at all.
        QCOMPARE(etat(), avant);
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // An interruption during a long write leaves the old list whole and no other file;
    // after a kill that nothing can catch, a named new file stays only until the next run.
    void rienNeResteApresUnSignal_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("sansNom"); // a file system without unnamed files
        QTest::addColumn<bool>("enJoueur");
        for (const bool enJoueur : {false, true}) {
            for (const bool sansNom : {false, true}) {
                const QString ou = QString(sansNom ? ", fichier nommé" : ", fichier sans nom") +
                                   (enJoueur ? ", en joueur" : "");
                // Four signals that a program can catch to clean up after itself, and SIGKILL,
                // which it cannot. With the two kinds of new file and the two users, this makes 20
                // rows.
                for (const auto& [nom, numero] : {std::pair{"SIGINT", SIGINT},
                                                  {"SIGTERM", SIGTERM},
                                                  {"SIGHUP", SIGHUP},
                                                  {"SIGPIPE", SIGPIPE},
                                                  {"SIGKILL", SIGKILL}}) {
                    QTest::newRow(qPrintable(nom + ou)) << numero << sansNom << enJoueur;
                }
            }
        }
    }

    void rienNeResteApresUnSignal() {
        QFETCH(int, signal);
        QFETCH(bool, sansNom);
        QFETCH(bool, enJoueur);
        QTemporaryDir dossier;
        const QString source = dossier.filePath(QStringLiteral("mots"));
        // 15 bytes repeated four million times, 60 MB, so that the writing lasts long enough for
        // the signal to arrive in the middle of it.
        QVERIFY(ecrire(source, QByteArray("abricot\nmaison\n").repeated(4000000)));
        const QString liste = dossier.filePath(QStringLiteral("liste.txt"));
        QVERIFY(ecrire(liste, "RAT"));
        QVERIFY(donnerAuJoueur(dossier.path()));
        const QStringList pannes =
            sansNom ? QStringList{"TARVELLO_PANNE_SANS_NOM=1"} : QStringList{};
        std::vector<std::string> environnement;
        for (const QString& variable : avecPannes(pannes).toStringList()) {
            environnement.push_back(variable.toStdString());
        }
        std::vector<char*> envp;
        // The pointers are taken in a second loop, once all the strings are stored: adding a
        // string may move the others and leave earlier pointers dangling. For the same reason, the
        // strings must not change until the process is started.
        for (std::string& v : environnement) {
            envp.push_back(v.data());
        }
        // The system finds the end of the environment, like that of the arguments further down, by
        // a null pointer.
        envp.push_back(nullptr);
        // setpriv becomes the tool in the same process: the signal reaches it.
        std::vector<std::string> ligne;
        for (const QString& mot : commande(enJoueur) + QStringList{TARVELLO_LISTE, source, liste}) {
            ligne.push_back(mot.toStdString());
        }
        std::vector<char*> argv;
        for (std::string& mot : ligne) {
            argv.push_back(mot.data());
        }
        argv.push_back(nullptr);
        pid_t pid = -1;
        // Started without QProcess because the test needs the raw status of the process, to tell a
        // death by signal, and which one, from an ordinary exit.
        QCOMPARE(::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()), 0);
        // Signalled once the new file is being written: named, or open and unnamed.
        const QString aucunNom = dossier.path() + "/#";
        bool enCours = false;
        // Looks about every millisecond, up to 20,000 times, so at least 20 seconds in all.
        // Signalling at once would often kill the tool before its new file exists and prove
        // nothing.
        for (int attente = 0; !enCours && attente < 20000; ++attente) {
            if (sansNom) {
                enCours = !QDir(dossier.path())
                               .entryList({".tarvello-liste-*"}, QDir::Files | QDir::Hidden)
                               .isEmpty();
            } else {
                // An unnamed file appears in no folder, but the links of the process's descriptors
                // show it under its folder, with a name that begins with # and is followed by its
                // inode number.
                const QString fds = "/proc/" + QString::number(pid) + "/fd/";
                for (const QString& f :
                     QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
                    char cible[4096];
                    const ssize_t n =
                        ::readlink(QFile::encodeName(fds + f).constData(), cible, sizeof cible);
                    // A descriptor may be closed between the listing and the reading of its link,
                    // which then gives -1: it is passed over, and the next look tries again.
                    enCours =
                        enCours || (n > 0 && QString::fromLocal8Bit(cible, n).startsWith(aucunNom));
                }
            }
            QTest::qSleep(1);
        }
        ::kill(pid, signal);
        int etat = 0;
        QCOMPARE(::waitpid(pid, &etat, 0), pid);
        // Checked after the process has been waited for, and not before the signal, so that a
        // failure here leaves no process running behind the test.
        QVERIFY2(enCours, "the list was not being written");
        // The process must die of the signal itself, and not exit with a code of its own after
        // cleaning up: this is how a shell or a script knows that the run was interrupted.
        QVERIFY(WIFSIGNALED(etat));
        QCOMPARE(WTERMSIG(etat), signal);
        QCOMPARE(lire(liste), QByteArray("RAT"));
        const QStringList restes =
            QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        // An unnamed file disappears with the process that held it open, even after SIGKILL. A
        // named one stays, as the third file beside the source and the list, and the short run
        // that follows must both write its list and clear it away.
        if (signal == SIGKILL && sansNom) {
            QCOMPARE(restes.size(), 3); // which the next run removes
            QVERIFY(ecrire(source, "chat\n"));
            QCOMPARE(lancer({source, liste}, enJoueur, pannes).code, 0);
            QCOMPARE(lire(liste), QByteArray("CHAT"));
        }
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"liste.txt", "mots"}));
    }

    void lAideVaSurLaSortieEtLeMauvaisUsageEchoue() {
        // Help that was asked for is a result: it goes to the standard output with the code 0, and
        // the error output stays empty.
        const Sortie aide = lancer({QStringLiteral("--help")});
        QCOMPARE(aide.code, 0);
        QVERIFY(aide.sortie.startsWith(QLatin1String("Utilisation : tarvello-liste")));
        QCOMPARE(aide.erreurs, QString());
        // No argument, one file without the other, a minimum of zero, a minimum that is no number,
        // and an unknown option. The code 2 sets these apart from 1, which the tool gives when the
        // command is well formed but the list cannot be made.
        for (const QStringList& mauvais :
             {QStringList{}, QStringList{"un"}, QStringList{"--minimum", "0", "a", "b"},
              QStringList{"--minimum", "x", "a", "b"}, QStringList{"--autre", "a"}}) {
            const Sortie s = lancer(mauvais);
            QCOMPARE(s.code, 2);
            QVERIFY(s.erreurs.startsWith(QLatin1String("Utilisation : ")));
        }
    }
};

// A main without a graphical application, so the tests run on a machine that has no display.
QTEST_GUILESS_MAIN(TestListeDuJeu)
#include "TestListeDuJeu.moc"
