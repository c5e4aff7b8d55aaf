// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Under an address-space limit, as a player's session may set one, on an X display:
// the whole dictionary loaded again and again through Qt's own open dialog (loading
// adds to the table) until a load is refused with its message box, a hundred more
// times, then a round played and the window drawn. The game must go on through all of
// it: the table leaves the window the memory to show its dialogs and draw itself. And
// a limit that leaves room for the dictionary and some to play must take it whole,
// though the dialog's threads start under it. Each in a child process of its own,
// whose limit is set once the window shows.

#include "Application.h"
#include "DM.h"
#include "Texte.h"
#include "Textes.h"
#include "View.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr const char* variableEnfant = "TARVELLO_PLAFOND_ENFANT";
constexpr std::size_t auDessus = std::size_t{768} << 20;
// Room for the dictionary's table and its load, and the window's own: some 50 MiB once
// loaded, 12 MiB for the dialog, and the budget's margin.
constexpr std::size_t placePourLeDictionnaire = std::size_t{100} << 20;

std::size_t espaceEnUsage() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// The list: the dictionary where the build made it, otherwise one as large.
std::string liste() {
    const std::string dictionnaire = TARVELLO_DICTIONNAIRE;
    if (!dictionnaire.empty() && std::ifstream(dictionnaire)) {
        return std::string(std::istreambuf_iterator<char>(std::ifstream(dictionnaire).rdbuf()), {});
    }
    std::string mots;
    for (int i = 0; i < 340000; ++i) {
        mots += "MOT" + std::to_string(i * 7919) + ' ';
    }
    return mots;
}

// Answers Qt's own dialogs as a player would: the open dialog with the list's name, a
// message box with OK, noting its text.
class Joueur : public QObject {
public:
    explicit Joueur(QString nom) : nom(std::move(nom)) {
        connect(&minuteur, &QTimer::timeout, this, [this] { repondre(); });
        minuteur.start(10);
    }

    QStringList messages;

private:
    void repondre() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialogue = qobject_cast<QFileDialog*>(modal); dialogue != nullptr) {
            dialogue->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(nom);
            QMetaObject::invokeMethod(dialogue, "accept");
        } else if (auto* boite = qobject_cast<QMessageBox*>(modal); boite != nullptr) {
            messages.append(boite->text());
            boite->accept();
        }
    }

    QString nom;
    QTimer minuteur;
};

std::size_t nombreDeMots(const std::string& texte) {
    std::istringstream mots(texte);
    return static_cast<std::size_t>(std::distance(std::istream_iterator<std::string>(mots), {}));
}

// The first load under a limit with room: the whole list, no message.
int chargementEntier(Tecran& e, const std::string& mots) {
    Joueur joueur(QStringLiteral("dictionnaire.txt"));
    QTest::mouseClick(e.B_charger, Qt::LeftButton);
    const QString attendu = QString::number(nombreDeMots(mots)) + versUnicode(textes::motsCharges);
    std::printf("under a limit %zu MiB above the shown window: %s %s\n",
                placePourLeDictionnaire >> 20, qPrintable(e.windowTitle()),
                qPrintable(joueur.messages.join(QStringLiteral(" / "))));
    return joueur.messages.isEmpty() && e.windowTitle().endsWith(attendu) ? 0 : 7;
}

int enfant(int argc, char** argv, bool avecDeLaPlace) {
    TApplication application(argc, argv);
    application.fixerSurMemoireEpuisee([] { afficherMessage(textes::memoireInsuffisante); });
    QTemporaryDir dossier;
    const std::string mots = liste();
    std::ofstream(
        QFile::encodeName(dossier.filePath(QStringLiteral("dictionnaire.txt"))).toStdString(),
        std::ios::binary)
        << mots;
    QDir::setCurrent(dossier.path());
    Tecran e;
    TDM1 module(e);
    e.show();
    if (!QTest::qWaitForWindowExposed(&e)) {
        return 4;
    }
    // Above what the game uses once its window shows, Qt's libraries and the X
    // connection included.
    const rlim_t plafond = espaceEnUsage() + (avecDeLaPlace ? placePourLeDictionnaire : auDessus);
    const struct rlimit limite = {plafond, plafond};
    if (setrlimit(RLIMIT_AS, &limite) != 0) {
        return 3;
    }
    if (avecDeLaPlace) {
        return chargementEntier(e, mots);
    }
    Joueur joueur(QStringLiteral("dictionnaire.txt"));
    const QString tropGrande = versUnicode(textes::listeTropGrande).left(30);
    int chargements = 0, refus = 0;
    while (refus < 100 && chargements < 1000) {
        QTest::mouseClick(e.B_charger, Qt::LeftButton);
        ++chargements;
        for (const QString& m : std::exchange(joueur.messages, {})) {
            if (!m.startsWith(tropGrande)) {
                std::printf("message: %s\n", qPrintable(m));
                return 5;
            }
            ++refus;
        }
    }
    // A round, then the window drawn.
    QTest::mouseClick(e.B_commencer, Qt::LeftButton);
    e.E_motUtil->setText(versUnicode(e.L_lettresFournies->texte()));
    QTest::keyClick(e.E_motUtil, Qt::Key_Return);
    const bool joue = e.L_vies->texte() == "2" || e.L_Score->texte() != "0";
    const bool dessinee = !e.grab().isNull();
    std::printf("%d loads under a limit %zu MiB above the shown window, refused from load %d\n",
                chargements, auDessus >> 20, chargements - refus + 1);
    return joue && dessinee && refus == 100 ? 0 : 6;
}

} // namespace

// Runs out of memory at every event it is sent.
class Gourmand : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            throw std::bad_alloc();
        }
        return QObject::event(e);
    }
};

class TestPlafond : public QObject {
    Q_OBJECT

public:
    explicit TestPlafond(TApplication& application) : application(application) {}

private slots:
    // Memory running out in an event handler: said once, and the event loop goes on.
    void laMemoireQuiManqueDansUnEvenementNArretePasLeJeu() {
        int dits = 0;
        application.fixerSurMemoireEpuisee([&] {
            ++dits;
            Gourmand encore; // and again while it is said: let go
            QEvent evenement(QEvent::User);
            QCoreApplication::sendEvent(&encore, &evenement);
        });
        Gourmand gourmand;
        QCoreApplication::postEvent(&gourmand, new QEvent(QEvent::User));
        QCoreApplication::postEvent(&gourmand, new QEvent(QEvent::User));
        QTest::qWait(50);
        QCOMPARE(dits, 2);
        bool suite = false;
        QTimer::singleShot(0, this, [&] { suite = true; });
        QTRY_VERIFY(suite);
        application.fixerSurMemoireEpuisee({});
    }

    void sousUnPlafondLeJeuContinue_data() {
        QTest::addColumn<QString>("enfant");
        QTest::newRow("chargements jusqu'au refus") << QStringLiteral("refus");
        QTest::newRow("le dictionnaire entier avec de la place") << QStringLiteral("place");
    }

    void sousUnPlafondLeJeuContinue() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer reserves more address space than any cap leaves");
#endif
        QFETCH(QString, enfant);
        QProcess processus;
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        environnement.insert(QString::fromLatin1(variableEnfant), enfant);
        processus.setProcessEnvironment(environnement);
        processus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processus.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(processus.waitForFinished(240000));
        const QString sortie = QString::fromLocal8Bit(processus.readAllStandardOutput());
        qInfo("%s", qPrintable(sortie.trimmed()));
        QCOMPARE(processus.exitStatus(), QProcess::NormalExit);
        QCOMPARE(processus.exitCode(), 0);
    }

private:
    TApplication& application;
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(variableEnfant)) {
        return enfant(argc, argv, qEnvironmentVariable(variableEnfant) == QStringLiteral("place"));
    }
    TApplication application(argc, argv);
    TestPlafond test(application);
    return QTest::qExec(&test, argc, argv);
}

#include "TestPlafond.moc"
