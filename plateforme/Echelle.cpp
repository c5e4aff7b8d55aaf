// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Echelle.h"

#include <QFont>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double plafondDEchelle = std::numeric_limits<double>::infinity();

} // namespace

double echelleDemandee() {
    constexpr double pointsParDefaut = 11;
    const double points = QGuiApplication::font().pointSizeF();
    return points > 0 ? std::max(1.0, points / pointsParDefaut) : 1.0;
}

double echelleDuTexte() {
    return std::max(1.0, std::min(echelleDemandee(), plafondDEchelle));
}

void fixerPlafondDEchelle(double plafond) {
    plafondDEchelle = plafond;
}

int aLEchelle(int pixels) {
    // Halves round away from zero: 15 pixels at 1.5 make 23.
    return static_cast<int>(std::lround(pixels * echelleDuTexte()));
}

double echelleQuiTient(QSize dessin, QMargins cadre, QSize disponible) {
    // Each pixel count is rounded as aLEchelle rounds it: at the scale found, the
    // rounded size still fits, which a plain quotient does not always give.
    auto axe = [](int longueur, int place) {
        if (longueur <= 0) {
            return std::numeric_limits<double>::infinity();
        }
        return (place + 0.5 - 1e-9) / longueur;
    };
    const double echelle =
        std::min(axe(dessin.width(), disponible.width() - cadre.left() - cadre.right()),
                 axe(dessin.height(), disponible.height() - cadre.top() - cadre.bottom()));
    return std::max(1.0, echelle);
}
