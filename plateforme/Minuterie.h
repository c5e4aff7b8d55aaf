// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A timer that ticks every interval while enabled. Enabling it starts a new countdown
// only when it was disabled: enabling a running timer leaves its countdown alone.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class TMinuterie : public QObject {
    Q_OBJECT

public:
    TMinuterie(QObject* parent, int intervalleMs, bool actif);

    bool actif() const { return minuteur.isActive(); }
    void fixerActif(bool oui);
    int intervalle() const { return minuteur.interval(); }
    // Milliseconds until the next tick, -1 while disabled.
    int tempsRestant() const { return minuteur.remainingTime(); }

    std::function<void()> surTop;

private:
    QTimer minuteur;
};
