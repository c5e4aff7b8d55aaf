// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Polices.h"

#include "Echelle.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

// Registers font files and substitutes for Windows families, then builds fonts by scaled pixel
// height. police judges a family by what Qt can match at the time of the call, so installerPolices
// must run first for its files to count.
void installerPolices() {
    for (const char* fichier : {"tahoma.ttf", "sserife.fon", "fixedsys.ttf"}) {
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/") +
                                          QLatin1String(fichier));
    }
    QFont::insertSubstitutions(QStringLiteral("Lucida Console"),
                               {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")});
    QFont::insertSubstitutions(QStringLiteral("Arial Black"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    QFont::insertSubstitutions(QStringLiteral("Palatino Linotype"),
                               {QStringLiteral("P052"), QStringLiteral("Serif")});
}

QFont police(const QString& famille, int hauteurVoulue) {
    const int hauteurPixels = aLEchelle(hauteurVoulue);
    QFont f(famille);
    f.setPixelSize(hauteurPixels);
    if (QFontInfo(f).pixelSize() == hauteurPixels) {
        return f;
    }
    if (famille == QLatin1String("Fixedsys")) {
        f.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")});
        f.setBold(true);
    } else {
        f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    }
    return f;
}
