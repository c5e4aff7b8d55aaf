// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Echelle.h"

#include <QFont>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

double echelleDuTexte() {
    constexpr double pointsParDefaut = 11;
    const double points = QGuiApplication::font().pointSizeF();
    // pointSizeF() gives -1 for a font sized in pixels, which leaves the scale at 1.
    return points > 0 ? std::max(1.0, points / pointsParDefaut) : 1.0;
}

int aLEchelle(int pixels) {
    // Halves round away from zero: 15 pixels at 1.5 make 23.
    return static_cast<int>(std::lround(pixels * echelleDuTexte()));
}
