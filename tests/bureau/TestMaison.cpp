// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game saves nothing: two games through Qt's own open dialog, in a home folder of
// their own, leave that folder as they found it, and what an earlier program left there
// does not steer the dialog. Run under GNOME's platform theme too, whose GTK file
// chooser would write dconf's settings and a list of the files opened; and with no
// session bus, which libdbus would start, leaving ~/.dbus behind.

#include "Application.h"
#include "Controller.h"
#include "DM.h"
#include "View.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

namespace {

// Every file and folder under dossier, as paths relative to it.
QStringList contenu(const QString& dossier) {
    QStringList chemins;
    QDirIterator i(dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDirIterator::Subdirectories);
    while (i.hasNext()) {
        chemins.append(QDir(dossier).relativeFilePath(i.next()));
    }
    chemins.sort();
    return chemins;
}

} // namespace

class TestMaison : public QObject {
    Q_OBJECT

public:
    explicit TestMaison(QString maison) : maison(std::move(maison)) {}

private slots:
    // Under GNOME's platform theme, that theme is the one Qt took: the dialog it would
    // have shown is GTK's.
    void initTestCase() {
        const QByteArray attendu = qgetenv("TARVELLO_THEME_ATTENDU");
        if (attendu.isEmpty()) {
            return;
        }
        QFile cartes(QStringLiteral("/proc/self/maps"));
        QVERIFY(cartes.open(QIODevice::ReadOnly));
        QVERIFY2(cartes.readAll().contains("libq" + attendu + ".so"),
                 "Qt did not load the platform theme " + attendu);
    }

    void deuxPartiesNeLaissentRienDansLeDossierPersonnel() {
        // What Qt's dialog would have written at an earlier run: it must not be read.
        QVERIFY(QDir(maison).mkpath(QStringLiteral(".config")));
        const QString reglages = maison + QStringLiteral("/.config/QtProject.conf");
        const QByteArray avant = "[FileDialog]\nlastVisited=file://" + maison.toUtf8() +
                                 "\nhistory=file://" + maison.toUtf8() + "\n";
        {
            QFile f(reglages);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(avant);
        }
        const QStringList deja = contenu(maison);

        QTemporaryDir listes;
        const QString premiere = listes.filePath(QStringLiteral("mots.txt"));
        std::ofstream(premiere.toStdString()) << "CHAT TACH CHIEN NICHE";
        QVERIFY(QDir(listes.path()).mkdir(QStringLiteral("autres")));
        const QString seconde = listes.filePath(QStringLiteral("autres/mots.txt"));
        std::ofstream(seconde.toStdString()) << "LOUP POULE";
        QVERIFY(QDir::setCurrent(listes.path()));

        // Two games, each on a list of its own; every load shows Qt's own dialog, which
        // goes when it closes.
        QStringList departs;
        {
            auto fenetre = std::make_unique<Tecran>();
            auto module = std::make_unique<TDM1>(*fenetre);
            fenetre->show();
            QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
            for (const QString& choisie : {premiere, seconde, premiere}) {
                QTimer::singleShot(0, this, [&] { repondre(choisie, departs); });
                QTest::mouseClick(fenetre->B_charger, Qt::LeftButton);
                QCOMPARE(
                    fenetre->windowTitle(),
                    QStringLiteral("Tarvello - %1 mots chargés.").arg(choisie == premiere ? 4 : 2));
                QTest::mouseClick(fenetre->B_commencer, Qt::LeftButton);
                QVERIFY(!fenetre->L_lettresFournies->texte().empty());
            }
        }
        // The first dialog starts where the game was started, not where the settings
        // say; the next ones in the folder of the last list.
        const QString ici = QDir(listes.path()).absolutePath();
        const QString autres = QDir(listes.filePath(QStringLiteral("autres"))).absolutePath();
        QCOMPARE(departs, (QStringList{ici, ici, autres}));

        QStringList nouveaux = contenu(maison);
        for (const QString& d : deja) {
            nouveaux.removeOne(d);
        }
        QVERIFY2(nouveaux.isEmpty(), qPrintable(QStringLiteral("written: ") + nouveaux.join(u' ')));
        QCOMPARE(contenu(maison), deja);
        QFile f(reglages);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), avant);
    }

    // With no session bus, the accessibility bus that the X server names is found all
    // the same: the game is one of its clients, as a screen reader needs.
    void leBusDAccessibiliteSeTrouveSansBusDeSession() {
        const QString adresse = qEnvironmentVariable("TARVELLO_BUS_ACCESSIBILITE");
        if (adresse.isEmpty()) {
            QSKIP("no accessibility bus named on the X server (SousXvfb.sh, TARVELLO_SANS_BUS)");
        }
        auto fenetre = std::make_unique<Tecran>();
        auto module = std::make_unique<TDM1>(*fenetre);
        fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
        QTRY_VERIFY_WITH_TIMEOUT(clientsDuBus(adresse).contains(QCoreApplication::applicationPid()),
                                 5000);
    }

private:
    // The processes connected to the bus at adresse, as the bus itself knows them.
    static QList<qint64> clientsDuBus(const QString& adresse) {
        auto demander = [&](const QStringList& appel) {
            QProcess p;
            p.start(QStringLiteral("dbus-send"),
                    QStringList{QStringLiteral("--bus=") + adresse,
                                QStringLiteral("--dest=org.freedesktop.DBus"),
                                QStringLiteral("--print-reply"),
                                QStringLiteral("/org/freedesktop/DBus")} +
                        appel);
            return p.waitForFinished(5000) ? QString::fromUtf8(p.readAllStandardOutput())
                                           : QString();
        };
        QList<qint64> clients;
        const QRegularExpression unique(QStringLiteral("\"(:[0-9.]+)\""));
        const QRegularExpression numero(QStringLiteral("uint32 ([0-9]+)"));
        for (const QRegularExpressionMatch& nom :
             unique.globalMatch(demander({QStringLiteral("org.freedesktop.DBus.ListNames")}))) {
            const QRegularExpressionMatch pid = numero.match(
                demander({QStringLiteral("org.freedesktop.DBus.GetConnectionUnixProcessID"),
                          QStringLiteral("string:") + nom.captured(1)}));
            if (pid.hasMatch()) {
                clients.append(pid.captured(1).toLongLong());
            }
        }
        return clients;
    }

    // Answers the open dialog once it shows: notes the folder it starts in, picks chemin.
    void repondre(const QString& chemin, QStringList& departs) {
        auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialogue == nullptr) {
            QTimer::singleShot(10, this, [this, chemin, &departs] { repondre(chemin, departs); });
            return;
        }
        departs.append(dialogue->directory().absolutePath());
        dialogue->selectFile(chemin);
        QMetaObject::invokeMethod(dialogue, "accept");
    }

    QString maison;
};

int main(int argc, char** argv) {
    // A home of its own, before Qt looks at it.
    QTemporaryDir maison;
    qputenv("HOME", QFile::encodeName(maison.path()));
    for (const char* variable :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        qunsetenv(variable);
    }
    TApplication application(argc, argv);
    TestMaison test(maison.path());
    return QTest::qExec(&test, argc, argv);
}

#include "TestMaison.moc"
