// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Minuterie.h"

TMinuterie::TMinuterie(QObject* parent, int intervalleMs, bool actif) : QObject(parent) {
    minuteur.setInterval(intervalleMs);
    minuteur.setTimerType(Qt::PreciseTimer);
    connect(&minuteur, &QTimer::timeout, this, [this] {
        if (surTop) {
            surTop();
        }
    });
    fixerActif(actif);
}

void TMinuterie::fixerActif(bool oui) {
    if (!oui) {
        minuteur.stop();
    } else if (!minuteur.isActive()) {
        minuteur.start(); // QTimer::start would restart a running countdown
    }
}
