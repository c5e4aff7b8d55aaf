// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Couleurs.h"

#include <algorithm>
#include <cmath>

namespace {

double luminance(const QColor& c) {
    auto lineaire = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineaire(c.redF()) + 0.7152 * lineaire(c.greenF()) +
           0.0722 * lineaire(c.blueF());
}

QColor melange(const QColor& a, const QColor& b, double part) {
    auto canal = [part](double x, double y) { return x + (y - x) * part; };
    return QColor::fromRgbF(static_cast<float>(canal(a.redF(), b.redF())),
                            static_cast<float>(canal(a.greenF(), b.greenF())),
                            static_cast<float>(canal(a.blueF(), b.blueF())));
}

} // namespace

double contraste(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor couleurLisible(const QColor& teinte, const QColor& fond, double contrasteMinimal) {
    if (contraste(teinte, fond) >= contrasteMinimal) {
        return teinte;
    }
    // Against a background darker than mid-grey white is always far enough, and black
    // against a lighter one, so the search ends on a colour that reaches the ratio.
    const QColor extreme = luminance(fond) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    double bas = 0.0;
    double haut = 1.0;
    for (int i = 0; i < 20; ++i) {
        const double milieu = (bas + haut) / 2;
        (contraste(melange(teinte, extreme, milieu), fond) >= contrasteMinimal ? haut : bas) =
            milieu;
    }
    return melange(teinte, extreme, haut).toRgb();
}
