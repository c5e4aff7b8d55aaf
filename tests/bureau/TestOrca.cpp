// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a blind player hears: a round played while the screen reader Orca listens, the
// focus in the entry all along, and what Orca speaks read from its log.

#include "AvecLeJeu.h"
#include "AvecPartie.h"

#include <QFile>
#include <QtTest>

namespace {

// The lines Orca has spoken since the last call.
class Journal {
public:
    explicit Journal(QString chemin) : chemin(std::move(chemin)) {}

    QStringList nouvellesParoles() {
        // Opened anew each time: an open file would not see what was written since.
        QFile fichier(chemin);
        if (!fichier.open(QIODevice::ReadOnly) || !fichier.seek(lu)) {
            return {};
        }
        const QByteArray nouveau = fichier.readAll();

        lu += nouveau.size();
        reste += nouveau;
        QStringList paroles;
        for (qsizetype fin = reste.indexOf('\n'); fin >= 0; fin = reste.indexOf('\n')) {
            const QString ligne = QString::fromUtf8(reste.left(fin));
            reste.remove(0, fin + 1);
            const qsizetype debut = ligne.indexOf(QLatin1String("SPEECH OUTPUT: '"));
            if (debut >= 0) {
                const QString dit = ligne.mid(debut + 16);
                paroles.append(dit.left(dit.lastIndexOf(u'\'')));
            }
        }
        return paroles;
    }

private:
    QString chemin;
    qint64 lu = 0;
    QByteArray reste;
};

} // namespace

class TestOrca : public AvecPartie {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("TARVELLO_JOURNAL_ORCA")) {
            QSKIP("run through SousOrca.sh, which starts Orca");
        }
    }

    void init() {
        AvecPartie::init();
        journal = std::make_unique<Journal>(qEnvironmentVariable("TARVELLO_JOURNAL_ORCA"));
        // Orca first speaks the window that took the focus, and the entry in it.
        entendre(QStringLiteral("Votre mot"), 20000);
    }

    void unTourSEntendSansQuitterLaSaisie() {
        Tecran& e = *partie->fenetre;
        partie->charger(partie->liste("liste.txt", "CHAT TACH CHIEN NICHE LOUP RAT"));
        partie->module->Timer_stopTimer(); // the start-up tick
        partie->commencer("ACHT");
        entendre(QStringLiteral("A, C, H, T. Score : 0. Essais : 3."));
        partie->jouer(QStringLiteral("TACH"), "CEHIN");
        entendre(QStringLiteral("C, E, H, I, N. Bravo, vous avez trouvé ! Score : 3."));
        partie->jouer(QStringLiteral("CHAT"), "LOPU");
        entendre(QStringLiteral("L, O, P, U. Ce n'est pas le plus long mot. Score : 4."));
        for (const char* essais : {"2", "1"}) {
            partie->jouer(QStringLiteral("X"), "ACHT");
            entendre(QStringLiteral("A, C, H, T. Ce mot n'existe pas. Essais : %1.")
                         .arg(QLatin1String(essais)));
        }
        partie->jouer(QStringLiteral("X"), "CEHIN");
        entendre(
            QStringLiteral("C, E, H, I, N. Ce mot n'existe pas. Vous avez terminé ! Essais : 0."));
        QCOMPARE(QApplication::focusWidget(), e.E_motUtil);
    }

private:
    // Whether Orca has spoken a line holding texte since the last line looked for.
    bool parle(const QString& texte) {
        dites += journal->nouvellesParoles();
        for (qsizetype i = 0; i < dites.size(); ++i) {
            if (dites[i].contains(texte)) {
                dites.remove(0, i + 1);
                return true;
            }
        }
        return false;
    }

    void entendre(const QString& message, int delaiMs = 10000) {
        // Not QTRY_VERIFY, which asks once more after the wait: parle takes what it finds.
        const bool entendu = QTest::qWaitFor([&] { return parle(message); }, delaiMs);
        QVERIFY2(entendu, qPrintable(QStringLiteral("Orca said: ") + dites.join(" | ")));
    }

    std::unique_ptr<Journal> journal;
    QStringList dites;
};

TARVELLO_TEST_MAIN(TestOrca)

#include "TestOrca.moc"
