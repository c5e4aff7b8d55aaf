// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Lists no one should have to load, loaded through the real window and played for a
// few rounds: each gives its stated outcome, and the game stays consistent.
#include "AvecLeJeu.h"
#include "AvecPartie.h"
#include "OuvreurScripte.h"

#include <QDir>
#include <QtTest>
#include <filesystem>
#include <numeric>
#include <random>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Builds awkward word lists on disk, loads each through the game's window, then plays four entries
// and checks that the labels, the title and the dictionary still agree. Each data row names a
// Forme, which decides how the path is made (file, directory, FIFO, socket or link) and which
// fault is scripted into the reading; the other columns hold the expected outcome. The path must
// exist and the scripted opener must be set up before the load, because its hooks act while the
// list is being read. Score and tries are globals shared with the game, so they are compared with
// what the window shows.
enum class Forme {
    fichier,
    dossier,
    tube,
    prise, // a Unix socket, which no open succeeds on
    lien,  // to a device
    creux,
    illisible,
    bloque,
    refuse,
    grandit,
    retrecit
};

// 8 << 20 is 8388608 bytes. As 7 and 26 share no factor, the letters run A, H, O, V, C and so on
// through all 26 before repeating, so the content varies yet holds no separator: it has to load as
// a single word.
QByteArray huitMioSansEspace() {
    QByteArray octets(8 << 20, 'A');
    for (int i = 0; i < octets.size(); ++i) {
        octets[i] = static_cast<char>('A' + i * 7 % 26);
    }
    return octets;
}

// Byte 26 comes before the space, byte 32, and a list ends at byte 26, as the row "26 au milieu"
// expects. What counts is thus bytes 0 to 25, a single word.
QByteArray tousLesOctets() {
    QByteArray octets(256, '\0');
    std::iota(octets.begin(), octets.end(), '\0');
    return octets;
}

// Every byte but the space and 26, shuffled, cut into words of seven bytes: 37 words.
QByteArray binaireEnMots() {
    QByteArray octets;
    for (int c = 0; c < 256; ++c) {
        if (c != ' ' && c != 26) {
            octets.append(static_cast<char>(c));
        }
    }
    // The fixed seed keeps a failure repeatable. Line ends, NUL and other control bytes land
    // inside the words, and none of them may split a word or end the list, or the count would no
    // longer be 37.
    std::shuffle(octets.begin(), octets.end(), std::mt19937(11));
    QByteArray liste;
    // 254 bytes make 36 words of seven and a last one of two (252 + 2), since mid() stops at the
    // end of the array. No byte occurs twice, so no two words are equal or anagrams of each other.
    for (int i = 0; i < octets.size(); i += 7) {
        liste += octets.mid(i, 7) + ' ';
    }
    return liste;
}

} // namespace

// Lets the enum travel through QTest's columns as a QVariant. The macro has to stand at global
// scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Forme)

class TestListesHostiles : public AvecPartie {
    Q_OBJECT

private slots:
    // titre is charges(n) for n words loaded, or titreInitial where the load must leave the title
    // as it was. An empty message means that no message box may appear; an empty jouable means
    // that no entry is required to score.
    void chargerPuisJouer_data() {
        QTest::addColumn<Forme>("forme");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QString>("message"); // the start of the message expected, if any
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QByteArray>("jouable"); // a word that must score, if any

        const QString aucun;
        const QByteArray rien;
        const QByteArray quatreMots("CHAT TACH NICHE LOUP");
        // An empty list is no error: no message, just a title for zero words. The same holds for a
        // list made of nothing but spaces.
        QTest::newRow("vide") << Forme::fichier << "vide.txt" << rien << aucun << charges(0)
                              << rien;
        QTest::newRow("espaces seuls") << Forme::fichier << "blanc.txt" << QByteArray(5000, ' ')
                                       << aucun << charges(0) << rien;
        QTest::newRow("8 Mio sans espace")
            << Forme::fichier << "gros.txt" << huitMioSansEspace() << aucun << charges(1) << rien;
        // One word of exactly 65536 bytes, then one longer still: cutting either in two would
        // raise the count, and the CHAT that follows the longer one must remain playable.
        QTest::newRow("65536 octets")
            << Forme::fichier << "l.txt" << QByteArray(65536, 'E') << aucun << charges(1) << rien;
        QTest::newRow("70000 octets")
            << Forme::fichier << "l.txt" << QByteArray(70000, 'E') + " CHAT" << aucun << charges(2)
            << QByteArray("CHAT");
        QTest::newRow("tous les octets, 26 compris")
            << Forme::fichier << "l.txt" << tousLesOctets() << aucun << charges(1) << rien;
        QTest::newRow("binaire sans 26")
            << Forme::fichier << "l.txt" << binaireEnMots() << aucun << charges(37) << rien;
        // The explicit length is needed: without it the constructor would stop at the NUL and keep
        // just CH. The NUL is part of the first word, so two words are expected.
        QTest::newRow("NUL dans un mot")
            << Forme::fichier << "l.txt" << QByteArray("CH\0AT CHAT", 10) << aucun << charges(2)
            << QByteArray("CHAT");
        // The list ends at byte 26. TACH, right before it, is whole and playable, while NICHE and
        // LOUP are not counted.
        QTest::newRow("26 au milieu")
            << Forme::fichier << "l.txt" << QByteArray("CHAT TACH\x1ANICHE LOUP") << aucun
            << charges(2) << QByteArray("TACH");
        QTest::newRow("octets non definis")
            << Forme::fichier << "l.txt" << QByteArray("\x81 \x8D\x8F \x90\x9D CHAT") << aucun
            << charges(4) << QByteArray("CHAT");
        // Line ends do not separate words: with no space between them, the three lines are one
        // word. In the same way "CHAT TACH\r\nNICHE LOUP" below gives three words, the middle one
        // holding the line end.
        QTest::newRow("CR LF") << Forme::fichier << "l.txt"
                               << QByteArray("CHAT\r\nTACH\r\nNICHE\r\n") << aucun << charges(1)
                               << rien;
        QTest::newRow("LF") << Forme::fichier << "l.txt" << QByteArray("CHAT\nTACH\nNICHE") << aucun
                            << charges(1) << rien;
        QTest::newRow("CR LF entre des espaces")
            << Forme::fichier << "l.txt" << QByteArray("CHAT TACH\r\nNICHE LOUP") << aucun
            << charges(3) << QByteArray("LOUP");
        // A directory is reported as not found and leaves a title for zero words, whereas the
        // pipe, the socket and the devices below leave the title untouched.
        QTest::newRow("dossier") << Forme::dossier << "liste.txt" << rien
                                 << QStringLiteral("fichier non trouvé") << charges(0) << rien;
        QTest::newRow("espaces dans le nom")
            << Forme::fichier << "ma liste  de mots.txt" << quatreMots << aucun << charges(4)
            << QByteArray("LOUP");
        // Quotes, backquotes and $(x) mean something to a shell, and the leading dash below looks
        // like an option: such names have to reach the file system unchanged.
        QTest::newRow("guillemets dans le nom")
            << Forme::fichier << "l'\"un\" `deux` $(x).txt" << quatreMots << aucun << charges(4)
            << QByteArray("LOUP");
        QTest::newRow("nom accentue") << Forme::fichier << "élève àéîõü.txt" << quatreMots << aucun
                                      << charges(4) << QByteArray("LOUP");
        QTest::newRow("tiret en tete") << Forme::fichier << "-rf.txt" << quatreMots << aucun
                                       << charges(4) << QByteArray("LOUP");
        // They exist: no "fichier non trouvé", but what they are.
        QTest::newRow("tube nomme")
            << Forme::tube << "tube.txt" << rien
            << QStringLiteral(
                   "Impossible d'ouvrir le fichier : c'est un tube nommé, pas un fichier.")
            << titreInitial << rien;
        QTest::newRow("prise")
            << Forme::prise << "prise.txt" << rien
            << QStringLiteral("Impossible d'ouvrir le fichier : c'est une prise de communication, "
                              "pas un fichier.")
            << titreInitial << rien;
        // /dev/zero never ends and /dev/null would pass for an empty list, so the kind of file,
        // not its content, has to decide the answer. Here nom is the target of the link; the link
        // itself is x.txt.
        for (const char* peripherique : {"/dev/zero", "/dev/ptmx", "/dev/null"}) {
            QTest::newRow(peripherique)
                << Forme::lien << peripherique << rien
                << QStringLiteral(
                       "Impossible d'ouvrir le fichier : c'est un périphérique, pas un fichier.")
                << titreInitial << rien;
        }
        QTest::newRow("fichier creux de 100 Gio")
            << Forme::creux << "creux.txt" << quatreMots
            << QStringLiteral("La liste est trop grande pour la mémoire disponible : aucun mot "
                              "n'a été chargé.")
            << charges(0) << rien;
        // The reasons are the game's own, in French, whatever the desktop's language.
        QTest::newRow("lecture en echec")
            << Forme::illisible << "l.txt" << quatreMots
            << QStringLiteral("Erreur de lecture du fichier : erreur d'entrée-sortie.")
            << titreInitial << QByteArray("TACH");
        QTest::newRow("lecture qui attendrait")
            << Forme::bloque << "l.txt" << quatreMots
            << QStringLiteral("Erreur de lecture du fichier : le fichier ne peut pas être lu "
                              "sans attendre.")
            << titreInitial << QByteArray("TACH");
        QTest::newRow("ouverture refusee")
            << Forme::refuse << "l.txt" << quatreMots
            << QStringLiteral("Impossible d'ouvrir le fichier : permission refusée.")
            << titreInitial << rien;
        // Grown far past the size it had when opened, which sized the reader's block.
        QTest::newRow("grandit pendant la lecture")
            << Forme::grandit << "l.txt" << QByteArray("CHAT TACH ") << aucun << charges(20002)
            << QByteArray("NICHE");
        // Cut to below what the first block read: the words of that block stay, the last
        // one whole as far as it was read.
        QTest::newRow("retrecit pendant la lecture")
            << Forme::retrecit << "l.txt" << QByteArray("CHAT ").repeated(60000) << aucun
            << charges(52429) << QByteArray("CHAT");
    }

    void chargerPuisJouer() {
        QFETCH(Forme, forme);
        QFETCH(QString, nom);
        QFETCH(QByteArray, octets);
        QFETCH(QString, message);
        QFETCH(QString, titre);
        QFETCH(QByteArray, jouable);

        // For a link, nom already holds the absolute path of the device, so the link needs a name
        // of its own in the test's directory.
        const QString chemin =
            partie->dossier.filePath(forme == Forme::lien ? QStringLiteral("x.txt") : nom);
        // Lives until the end of the test, so that the faults set on it below are in force during
        // the load.
        OuvreurScripte ouvreur;
        if (forme == Forme::lien) {
            QVERIFY(QFile::link(nom, chemin));
        } else if (forme == Forme::dossier) {
            QVERIFY(QDir(partie->dossier.path()).mkdir(nom));
        } else if (forme == Forme::tube) {
            // Opening a FIFO for reading normally blocks until someone writes to it. Nobody does
            // here, so a loader that simply opened it would hang the test.
            QCOMPARE(mkfifo(chemin.toLocal8Bit().constData(), 0600), 0);
        } else if (forme == Forme::prise) {
            const int prise = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            QVERIFY(prise >= 0);
            // bind() leaves the socket's name in the directory after the descriptor is closed, so
            // closing at the end of this block still leaves something to load.
            const auto fermer = qScopeGuard([prise] { ::close(prise); });
            sockaddr_un adresse{};
            adresse.sun_family = AF_UNIX;
            const QByteArray nomLocal = chemin.toLocal8Bit();
            // Strictly less than: sun_path has room for about a hundred bytes, and one must stay
            // zero to end the name, which the zeroed adresse provides.
            QVERIFY(static_cast<std::size_t>(nomLocal.size()) < sizeof adresse.sun_path);
            std::copy(nomLocal.begin(), nomLocal.end(), adresse.sun_path);
            QCOMPARE(::bind(prise, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse), 0);
        } else {
            // toStdString() keeps the NUL bytes and the exact length, which several rows depend
            // on.
            partie->liste(nom, octets.toStdString());
        }
        const std::filesystem::path fichier = chemin.toStdString();
        switch (forme) {
        case Forme::illisible: ouvreur.echecApres = 12; break; // "CHAT TACH NI"
        case Forme::bloque:
            ouvreur.echecApres = 12;
            ouvreur.echec = std::make_error_code(std::errc::resource_unavailable_try_again);
            break;
        case Forme::creux: // sparse: larger than any memory, on no disk
            std::filesystem::resize_file(fichier, std::uintmax_t{100} << 30);
            break;
        case Forme::refuse:
            ouvreur.refus = std::make_error_code(std::errc::permission_denied);
            break;
        case Forme::grandit:
            ouvreur.morceau = 5;
            // Appended once reading has begun. The space that ends "CHAT TACH " keeps the first
            // NICHE a word of its own, so the count is 2 + 20000 = 20002.
            ouvreur.apresPremiereLecture = [&] {
                std::ofstream(fichier, std::ios::binary | std::ios::app)
                    << QByteArray("NICHE ").repeated(20000).toStdString();
            };
            break;
        case Forme::retrecit:
            // The file held 300000 bytes. A first block of 262144 bytes holds "CHAT " 52428 times
            // (262140 bytes) plus the four letters of one more CHAT: 52429 words. Nothing can
            // follow, as the file now ends at byte 1000.
            ouvreur.apresPremiereLecture = [&] { std::filesystem::resize_file(fichier, 1000); };
            break;
        default: break;
        }
        partie->charger(chemin);

        Tecran& e = *partie->fenetre;
        QCOMPARE(partie->boites.messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QVERIFY2(partie->boites.messages.front().startsWith(message),
                     qPrintable(partie->boites.messages.front()));
        }
        QCOMPARE(e.windowTitle(), titre);
        // Whatever became of the load, the player can still start a game.
        QVERIFY(e.B_commencer->isEnabled());

        // A few rounds: the letters shown, a word of the list, a made-up word, nothing.
        QTest::mouseClick(e.B_commencer, Qt::LeftButton);
        // The order matters: jouable comes second, when at most one of the three tries is gone, so
        // the game cannot be over yet. Where jouable is empty, its turn is one more empty entry.
        const std::vector<std::string> saisies = {e.L_lettresFournies->texte(),
                                                  jouable.toStdString(), "ZQXW", ""};
        for (const std::string& saisie : saisies) {
            const std::string lettres = e.L_lettresFournies->texte();
            // Letters on show must always be a key of the dictionary. They are blank when the list
            // gave no word.
            QVERIFY(lettres.empty() || cleDuDico(lettres) != nullptr);
            const int scoreAvant = score;
            // Set directly, since typing would drop the characters that are not among the letters
            // shown.
            e.E_motUtil->fixerTexte(saisie);
            QTest::keyClick(e.E_motUtil, Qt::Key_Return);
            if (!jouable.isEmpty() && saisie == jouable.toStdString()) {
                // The letters drawn are not scripted here, so the test asks for a rise and not for
                // an amount: a word of the list scores even when it is no anagram of them.
                QVERIFY2(score > scoreAvant, jouable.constData());
            }
            QCOMPARE(e.L_Score->texte(), std::to_string(score));
            QCOMPARE(e.L_vies->texte(), std::to_string(vies));
            // Four entries can fail where there are three tries, so this also covers an Enter
            // pressed after the game is over.
            QVERIFY(vies >= 0 && vies <= 3);
            QCOMPARE(e.windowTitle(), titre);
        }
    }
};

TARVELLO_TEST_MAIN(TestListesHostiles)
#include "TestListesHostiles.moc"
