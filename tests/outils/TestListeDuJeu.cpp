// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// tarvello-liste as a player runs it: a UTF-8 file in, a list for the game out, and
// never a file lost on the way.

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/socket.h>
#include <sys/statvfs.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Runs the command-line tool as a separate process against files in temporary folders and judges
// it by exit code, messages and the bytes left on disk. Most tests build a source and often an
// existing list, start the tool through one launcher, then reread the folder to see that nothing
// was lost or left over. Tests with a _data slot run once per row, and the column names there must
// match the names fetched in the test. Exit code 0 goes with a list written or help shown, 1 with
// a refused job and 2 with wrong usage. Paths are fresh for each run, so no test depends on
// another.
bool ecrire(const QString& chemin, const QByteArray& octets) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size();
}

// An unreadable or absent file gives a marker instead of an empty array, so a list that was never
// written cannot pass for the empty list the "vide" row expects.
QByteArray lire(const QString& chemin) {
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray("(illisible)");
}

// The default code of -1 stands for a run that gave no result; no test expects it, so such a run
// fails on its exit code.
struct Sortie {
    int code = -1;
    QString sortie;
    QString erreurs;
};

// Run as a player would run it, or under the user nobody when the tests run as root,
// whom no permission stops.
Sortie lancer(const QStringList& arguments, bool enJoueur = false) {
    QProcess outil;
    // Root passes over permission bits, so a test of a refusal needs another identity. setpriv
    // changes user and group to 65534 and drops the extra groups before it runs the tool; without
    // root, the current user is already subject to the bits.
    if (enJoueur && geteuid() == 0) {
        outil.start(QStringLiteral("setpriv"),
                    QStringList{"--reuid=65534", "--regid=65534", "--clear-groups",
                                QStringLiteral(TARVELLO_LISTE)} +
                        arguments);
    } else {
        outil.start(QStringLiteral(TARVELLO_LISTE), arguments);
    }
    // False covers both a tool that could not start and one that outlasted the default wait.
    if (!outil.waitForFinished()) {
        return {};
    }
    // Both streams are decoded as UTF-8 because the expected messages hold accented French text.
    return {outil.exitCode(), QString::fromUtf8(outil.readAllStandardOutput()),
            QString::fromUtf8(outil.readAllStandardError())};
}

// A folder holding a source of words and the list it is to replace.
struct SourceEtListe {
    SourceEtListe(const QByteArray& mots, const QByteArray& ancienne) {
        QVERIFY(ecrire(source, mots));
        QVERIFY(ecrire(liste, ancienne));
    }
    // Must stay declared before the two paths: members are initialised in declaration order, and
    // both paths are built from this folder. The folder and its files go when the struct does.
    QTemporaryDir dossier;
    const QString source = dossier.filePath(QStringLiteral("mots"));
    const QString liste = dossier.filePath(QStringLiteral("liste.txt"));
};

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
        QTest::newRow("un mot par ligne") << QByteArray("chat\nniche\n") << aucune
                                          << QByteArray("CHAT NICHE") << "2 mots écrits.";
        QTest::newRow("CR LF") << QByteArray("chat\r\ntach\r\n") << aucune
                               << QByteArray("CHAT TACH") << "2 mots écrits.";
        // Each accented capital is a single Windows-1252 byte: É is C9, È is C8, Œ is 8C and Ÿ is
        // 9F.
        QTest::newRow("accents et ligatures")
            << QByteArray("élève\nœuvre\nÿ\n") << aucune << QByteArray("\xC9L\xC8VE \x8CUVRE \x9F")
            << "3 mots écrits.";
        // The letter e followed by U+0301 must come out as the one byte C9, just like the
        // precomposed é at the end of the word.
        QTest::newRow("e et accent combinant") << QByteArray("e\xCC\x81t\xC3\xA9\n") << aucune
                                               << QByteArray("\xC9T\xC9") << "1 mot écrit.";
        QTest::newRow("hors du code")
            << QByteArray("жук\nchat\n日本\n") << aucune << QByteArray("CHAT")
            << "1 mot écrit, 2 omis (hors de Windows-1252).";
        // E9 opens a three-byte UTF-8 sequence that the line end cuts short. The newline must
        // still end the line: if it were swallowed, the two bad lines would not be counted apart
        // and "rat" could be lost with them.
        QTest::newRow("UTF-8 invalide, coupe en fin de mot")
            << QByteArray("caf\xE9\n\xFF\xFE\nrat\n") << aucune << QByteArray("RAT")
            << "1 mot écrit, 2 omis (pas en UTF-8 valide).";
        // Eight lines each hold something besides letters: a space, a hyphen, an apostrophe, full
        // stops, a digit, a tab, the control byte 1A and a NUL. The NUL is appended on its own
        // because a QByteArray built from a literal stops at the first one. The last word has no
        // newline and still counts.
        QTest::newRow("autre chose que des lettres")
            << QByteArray("la haye\nporte-clé\naujourd'hui\nc.-à-d.\nmp3\na\tb\nx\x1Ay\nt") + '\0' +
                   QByteArray("u\nrat")
            << aucune << QByteArray("RAT") << "1 mot écrit, 8 omis (pas faits que de lettres).";
        // The minimum counts letters, not bytes: "œil" has three letters, though four bytes in
        // UTF-8 and three in the list. "a" and "de" fall below it.
        QTest::newRow("minimum de trois lettres")
            << QByteArray("a\nde\nrat\nœil\n") << QStringList{"--minimum", "3"}
            << QByteArray("RAT \x8CIL") << "2 mots écrits, 2 omis (trop courts).";
        // Blank lines are neither written nor counted as omitted, so the summary names no
        // omission.
        QTest::newRow("lignes vides")
            << QByteArray("\n\nrat\n\n") << aucune << QByteArray("RAT") << "1 mot écrit.";
        // The literal is split after BF because the c of "chat" is a hexadecimal digit and would
        // be read as part of the escape.
        QTest::newRow("marque d'ordre UTF-8")
            << QByteArray("\xEF\xBB\xBF"
                          "chat\nrat\n")
            << aucune << QByteArray("CHAT RAT") << "2 mots écrits.";
        // With no list in place, an empty source succeeds and writes an empty file. The same
        // source aimed at an existing list is refused, as rienNEstDetruit checks.
        QTest::newRow("vide") << QByteArray() << aucune << QByteArray() << "0 mot écrit.";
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
        // The summary goes to the error stream even on success.
        QCOMPARE(s.erreurs, QStringLiteral("tarvello-liste : ") + bilan + u'\n');
        QCOMPARE(lire(sortie), liste);
        QCOMPARE(QFileInfo(sortie).permissions() & QFile::WriteOther, QFile::Permissions());
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files).size(), 2); // nothing left over
    }

    // Replacing a list through a symbolic link must change the target's content only: the link,
    // the target's mode and unrelated files stay as they were.
    void uneListeRemplaceeGardeSesDroitsEtSonLien() {
        const SourceEtListe f("loup\n", "RAT");
        const QTemporaryDir& dossier = f.dossier;
        const QString& source = f.source;
        const QString& liste = f.liste;
        QVERIFY(
            QFile::setPermissions(liste, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        // The link's target is relative, so it has to be resolved from the link's own folder and
        // not from the tool's working directory.
        const QString lien = dossier.filePath(QStringLiteral("lien.txt"));
        QVERIFY(QFile::link(QStringLiteral("liste.txt"), lien));
        // Planted where a less careful tool would write first.
        const QString piege = dossier.filePath(QStringLiteral("piege"));
        QVERIFY(ecrire(piege, "PIEGE"));
        // Both names are covered, the one derived from the link and the one derived from its
        // target; writing through either would overwrite "piege".
        QVERIFY(QFile::link(piege, lien + QStringLiteral(".provisoire")));
        QVERIFY(QFile::link(piege, liste + QStringLiteral(".provisoire")));

        const Sortie s = lancer({source, lien});
        QCOMPARE(s.code, 0);
        QVERIFY(QFileInfo(lien).isSymLink()); // the link stays, and names the new list
        QCOMPARE(lire(liste), QByteArray("LOUP"));
        // The mask leaves out the 0x0700 bits, in which Qt reports the rights of the current user
        // and which vary with who runs the test. The expected value is 0x6040, that is, mode 640.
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
        // The last branch serves the "lien" row. In "inversees" the old list becomes the source:
        // "RAT LOUP" is one line with a space in it, so it yields no word.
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
        // The four entries are mots, liste.txt, vide and lien.txt. QDir::System also lists
        // dangling links, and a stray ordinary file would make a fifth.
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::System).size(), 4);
    }

    void nEcritQueDesFichiersOrdinaires_data() {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("raison");
        // Writes to /dev/full fail for lack of space, so a message about the kind of file shows
        // that the refusal came from what the destination is and not from a failed write.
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
        // The kind of the destination is noted before the run and compared after it: a tool run as
        // root that renamed a new file over the device would turn it into an ordinary file.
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
        QTest::addColumn<QString>("forme");
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QString>("raison");
        // The length of 8 is given because the bytes contain NULs, at which the array would
        // otherwise end: two for the mark, then three characters of two bytes each.
        QTest::newRow("UTF-16 avec marque") << "fichier"
                                            << QByteArray("\xFF\xFE"
                                                          "c\0h\0\n\0",
                                                          8)
                                            << "est en UTF-16, ou n'est pas du texte";
        QByteArray sansMarque;
        for (const char c : QByteArray("chat\nrat\n")) {
            sansMarque.append('\0').append(c); // big-endian
        }
        QTest::newRow("UTF-16 sans marque")
            << "fichier" << sansMarque << "est en UTF-16, ou n'est pas du texte";
        // No line here is valid UTF-8, so there is no list to write and the encoding is named. In
        // convertir, bad lines beside one good word are merely counted.
        QTest::newRow("Windows-1252") << "fichier"
                                      << QByteArray("\xE9"
                                                    "cole\nch\xE2"
                                                    "teau\n")
                                      << "n'est pas en UTF-8";
        // No branch of the test creates anything for this form, so the path stays absent.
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
        const QString source = dossier.filePath(QStringLiteral("mots"));
        if (forme == "fichier") {
            QVERIFY(ecrire(source, octets));
        } else if (forme == "dossier") {
            QVERIFY(QDir().mkdir(source));
        }
        const int prise = forme == "prise" ? ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0) : -1;
        // A failed check returns from the test at once; the guard closes the socket on that path
        // too.
        const auto fermer = qScopeGuard([prise] {
            if (prise >= 0) {
                ::close(prise);
            }
        });
        if (forme == "prise") {
            sockaddr_un adresse{};
            adresse.sun_family = AF_UNIX;
            const QByteArray nom = source.toLocal8Bit();
            // Strictly less, so that at least one zero of the cleared structure remains after the
            // copied path to end it.
            QVERIFY(prise >= 0 && static_cast<std::size_t>(nom.size()) < sizeof adresse.sun_path);
            std::copy(nom.begin(), nom.end(), adresse.sun_path);
            // Binding is what creates the socket's entry in the folder, under the name the tool is
            // given as its source.
            QCOMPARE(::bind(prise, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse), 0);
        }
        const QString liste = dossier.filePath(QStringLiteral("liste.txt"));
        const Sortie s = lancer({source, liste});
        QCOMPARE(s.code, 1);
        QVERIFY2(s.erreurs.contains("tarvello-liste : " + source + u' ' + raison),
                 qPrintable(s.erreurs));
        QVERIFY(!QFileInfo::exists(liste));
        // QDir::System makes the socket count. The "dossier" form gives 0 because directories are
        // not among the filters, and "absente" gives 0 because nothing was made.
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
                 forme == "fichier" || forme == "prise" ? 1 : 0);
    }

    // What a player may not read or write is said, with the reason, as the game says it.
    void unRefusDitPourquoi() {
        const SourceEtListe f("chat\n", "RAT");
        const QTemporaryDir& dossier = f.dossier;
        const QString& source = f.source;
        const QString& liste = f.liste;
        // The tool will run as user 65534, so the files are handed to that user; the owner bits
        // set below are then the ones that decide.
        if (geteuid() == 0) {
            for (const QString& f : {dossier.path(), source, liste}) {
                QVERIFY(::chown(f.toLocal8Bit().constData(), 65534, 65534) == 0);
            }
        }
        QVERIFY(QFile::setPermissions(source, QFile::WriteOwner));
        Sortie s = lancer({source, liste}, true);
        QCOMPARE(s.erreurs, "tarvello-liste : " + source + " : permission refusée.\n");
        QVERIFY(QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner));
        // The folder still accepts new files, so a rename over the list would be allowed by the
        // system. The refusal expected here rests on the list's own mode.
        QVERIFY(QFile::setPermissions(liste, QFile::ReadOwner));
        s = lancer({source, liste}, true);
        QCOMPARE(s.erreurs, "tarvello-liste : " + liste +
                                " : le fichier n'est pas modifiable (permission refusée) ; "
                                "l'ancienne liste reste telle quelle.\n");
        QVERIFY(QFile::setPermissions(liste, QFile::ReadOwner | QFile::WriteOwner));
        // The reverse case: the list is writable again, but without write permission on the folder
        // no new file can be made beside it.
        QVERIFY(QFile::setPermissions(dossier.path(), QFile::ReadOwner | QFile::ExeOwner));
        s = lancer({source, liste}, true);
        // Restored before any check, since a failed check leaves the test and the temporary folder
        // could not then be emptied.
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
        // Ten free pages plus the one the old list holds would be enough to overwrite it in place.
        // Expecting failure here, and success only with eleven free, requires the new list to be
        // complete before the old one gives up its page.
        QTest::newRow("au tout dernier octet") << 10 << false;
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
        // Declared after the temporary folder, so it runs first on every way out: the file system
        // is unmounted before the folder is removed.
        const auto demonter =
            qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {petit}); });
        // 4,095 words of 9 letters and a space, then one of 11: 40,961 bytes.
        const QString source = dossier.filePath(QStringLiteral("mots"));
        // The source lies outside the small file system, so it takes none of the pages being
        // counted.
        QVERIFY(ecrire(source, QByteArray("abcdefghi\n").repeated(4095) + "abcdefghijk\n"));
        const QString liste = petit + QStringLiteral("/liste.txt");
        // Written before the free space is measured, so its page is already taken off the count.
        QVERIFY(ecrire(liste, "RAT"));
        // Filled but for the pages asked, whatever the file system keeps for itself.
        struct statvfs place {};
        QVERIFY(statvfs(petit.toLocal8Bit().constData(), &place) == 0);
        const qint64 page = static_cast<qint64>(place.f_bsize);
        const qint64 libre = static_cast<qint64>(place.f_bavail) * page;
        // With 63 pages free and 3 asked for, for example, the filler takes 60.
        QVERIFY(
            ecrire(petit + QStringLiteral("/plein"), QByteArray(libre - pagesLibres * page, 'x')));
        // Measured again because the filler may itself cost more than its data; the case only goes
        // on if exactly the pages asked for remain.
        QVERIFY(statvfs(petit.toLocal8Bit().constData(), &place) == 0);
        QCOMPARE(static_cast<qint64>(place.f_bavail), pagesLibres);

        const Sortie s = lancer({source, liste});
        // Hidden files are listed as well, so a temporary file under a dotted name would show. The
        // check holds for success and failure alike.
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

    // Help that was asked for is a result: standard output, code 0 and an empty error stream.
    // Wrong usage puts its text on the error stream with code 2: no argument, only one, a minimum
    // of 0, a minimum that is not a number, and an unknown option.
    void lAideVaSurLaSortieEtLeMauvaisUsageEchoue() {
        const Sortie aide = lancer({QStringLiteral("--help")});
        QCOMPARE(aide.code, 0);
        QVERIFY(aide.sortie.startsWith(QLatin1String("Utilisation : tarvello-liste")));
        QCOMPARE(aide.erreurs, QString());
        for (const QStringList& mauvais :
             {QStringList{}, QStringList{"un"}, QStringList{"--minimum", "0", "a", "b"},
              QStringList{"--minimum", "x", "a", "b"}, QStringList{"--autre", "a"}}) {
            const Sortie s = lancer(mauvais);
            QCOMPARE(s.code, 2);
            QVERIFY(s.erreurs.startsWith(QLatin1String("Utilisation : ")));
        }
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc file included after
// it is required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestListeDuJeu)
#include "TestListeDuJeu.moc"
