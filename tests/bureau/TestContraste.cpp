// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every text of the window readable in the desktop's theme, measured in the pixels the
// X server shows: before a load, and in a game, each text's darkest or lightest pixel
// against the colour most of its box shows, at least 4.5:1. The theme is the one the
// test is run under (SousGnome.sh, GTK_THEME or TARVELLO_THEME_GTK for GNOME's high
// contrast, whose background TARVELLO_FOND_ATTENDU names in hexadecimal), or KDE's dark one
// (TARVELLO_THEME=sombre). The screenshots are kept in TARVELLO_CAPTURES when it names
// a folder.

#include "Application.h"
#include "AvecPartie.h"
#include "Couleurs.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QScreen>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Mesure {
    QColor fond;
    QColor encre;
    double rapport = 0;
};

// The colour most of the box shows, and the pixel furthest from it.
Mesure mesurer(const QImage& image, const QRect& boite) {
    QHash<QRgb, int> nombres;
    const QRect r = boite & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            ++nombres[image.pixel(x, y)];
        }
    }
    Mesure m;
    int plus = 0;
    for (auto i = nombres.cbegin(); i != nombres.cend(); ++i) {
        if (i.value() > plus) {
            plus = i.value();
            m.fond = QColor::fromRgb(i.key());
        }
    }
    for (auto i = nombres.cbegin(); i != nombres.cend(); ++i) {
        const double c = contraste(QColor::fromRgb(i.key()), m.fond);
        if (c > m.rapport) {
            m.rapport = c;
            m.encre = QColor::fromRgb(i.key());
        }
    }
    return m;
}

// Where a group box draws its title.
QRect titre(QGroupBox* g) {
    QStyleOptionGroupBox option;
    option.initFrom(g);
    option.text = g->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    return g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
}

} // namespace

class TestContraste : public AvecPartie {
    Q_OBJECT

private slots:
    void chaqueTexteSeLitSurSonFond() {
        Tecran& e = *partie->fenetre;
        QTest::qWait(300); // drawn and on the screen
        mesurerTout(QStringLiteral("debut"));
        partie->charger(partie->liste(QStringLiteral("mots.txt"), "CHAT TACH CHIEN NICHE"));
        partie->commencer("ACHT");
        partie->jouer(QStringLiteral("CHIEN"), "CEHIN");
        e.L_Score->fixerTexte("3");
        e.E_motUtil->setText(QStringLiteral("NICHE"));
        // The comment shows a moment after the check, for two seconds.
        QTRY_VERIFY_WITH_TIMEOUT(e.L_commentaire->isVisible(), 1000);
        QTest::qWait(150);
        mesurerTout(QStringLiteral("partie"));
    }

private:
    void mesurerTout(const QString& moment) {
        Tecran& e = *partie->fenetre;
        QApplication::processEvents();
        QScreen* ecran = e.screen();
        const QImage image = ecran->grabWindow(0).toImage();
        const QString dossier = qEnvironmentVariable("TARVELLO_CAPTURES");
        const QString theme =
            qEnvironmentVariable("TARVELLO_NOM_DU_THEME", QStringLiteral("theme"));
        if (!dossier.isEmpty()) {
            QDir().mkpath(dossier);
            image.save(
                QDir(dossier).filePath(QStringLiteral("contraste-%1-%2.png").arg(theme, moment)));
        }
        const double dpr = image.devicePixelRatio();
        auto aLEcran = [&](QWidget* w, const QRect& r) {
            const QRect global(w->mapToGlobal(r.topLeft()), r.size());
            return QRect(global.topLeft() * dpr, global.size() * dpr);
        };
        // Inside the frames the style draws around buttons and the entry.
        auto dedans = [](QWidget* w) { return w->rect().adjusted(4, 4, -4, -4); };
        const QList<std::pair<QString, QRect>> textes = {
            {QStringLiteral("Jeu"), aLEcran(e.GroupBox1, titre(e.GroupBox1))},
            {QStringLiteral("Infos"), aLEcran(e.GroupBox2, titre(e.GroupBox2))},
            {e.B_charger->text(), aLEcran(e.B_charger, dedans(e.B_charger))},
            {e.B_commencer->text() +
                 (e.B_commencer->isEnabled() ? QString() : QStringLiteral(" (grisé)")),
             aLEcran(e.B_commencer, dedans(e.B_commencer))},
            {e.B_verifier->text(), aLEcran(e.B_verifier, dedans(e.B_verifier))},
            {QStringLiteral("Score"), aLEcran(e.StaticText1, e.StaticText1->rect())},
            {QStringLiteral("Essais"), aLEcran(e.StaticText2, e.StaticText2->rect())},
            {QStringLiteral("score"), aLEcran(e.L_Score, e.L_Score->rect())},
            {QStringLiteral("essais"), aLEcran(e.L_vies, e.L_vies->rect())},
            {QStringLiteral("lettres"), aLEcran(e.L_lettresFournies, e.L_lettresFournies->rect())},
            {QStringLiteral("commentaire"), aLEcran(e.L_commentaire, e.L_commentaire->rect())},
            {QStringLiteral("saisie"), aLEcran(e.E_motUtil, dedans(e.E_motUtil))},
        };
        // Under a high-contrast theme, its colours, not the usual theme's.
        if (const QString fond = qEnvironmentVariable("TARVELLO_FOND_ATTENDU"); !fond.isEmpty()) {
            QCOMPARE(mesurer(image, textes.front().second).fond.name(), u'#' + fond);
        }
        const bool vides = moment == QLatin1String("debut");
        for (const auto& [nom, boite] : textes) {
            const bool sansTexte =
                vides && (nom == QLatin1String("score") || nom == QLatin1String("essais") ||
                          nom == QLatin1String("lettres") || nom == QLatin1String("commentaire") ||
                          nom == QLatin1String("saisie"));
            if (sansTexte) {
                continue;
            }
            const Mesure m = mesurer(image, boite);
            qInfo("%s | %s | %s | %s on %s | %.2f:1", qPrintable(theme), qPrintable(moment),
                  qPrintable(nom), qPrintable(m.encre.name()), qPrintable(m.fond.name()),
                  m.rapport);
            QVERIFY2(m.rapport >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3, %4:1")
                                                      .arg(nom, m.encre.name(), m.fond.name())
                                                      .arg(m.rapport, 0, 'f', 2)));
        }
    }
};

int main(int argc, char** argv) {
    // KDE's dark colours, as its settings give them to Qt's KDE theme, in a home of
    // the test's own, set before Qt reads them.
    QTemporaryDir maison;
    if (qgetenv("TARVELLO_THEME") == "sombre") {
        qputenv("HOME", QFile::encodeName(maison.path()));
        qunsetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CURRENT_DESKTOP", "KDE");
        qputenv("KDE_SESSION_VERSION", "5");
        QDir(maison.path()).mkpath(QStringLiteral(".config"));
        QFile reglages(maison.filePath(QStringLiteral(".config/kdeglobals")));
        if (!reglages.open(QIODevice::WriteOnly)) {
            return 1;
        }
        // Breeze Dark's.
        for (const char* groupe : {"Window", "Button", "Tooltip"}) {
            reglages.write(QByteArray("[Colors:") + groupe +
                           "]\nBackgroundNormal=49,54,59\nForegroundNormal=239,240,241\n"
                           "ForegroundInactive=189,195,199\n");
        }
        reglages.write(
            "[Colors:View]\nBackgroundNormal=35,38,41\nForegroundNormal=239,240,241\n"
            "ForegroundInactive=189,195,199\n"
            "[Colors:Selection]\nBackgroundNormal=61,174,233\nForegroundNormal=239,240,241\n");
    }
    TApplication application(argc, argv);
    TestContraste test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestContraste.moc"
