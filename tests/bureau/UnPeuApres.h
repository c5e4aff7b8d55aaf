// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the programs that close the game's window do first: wait for the window to show.
#pragma once

#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>

// Runs action once fenetre is exposed, and a little more, as a player takes before
// they click. The timer belongs to fenetre.
inline void unPeuApresLAffichage(QWidget& fenetre, std::function<void()> action) {
    auto* attente = new QTimer(&fenetre);
    attente->setInterval(20);
    QObject::connect(attente, &QTimer::timeout,
                     [&fenetre, attente, action = std::move(action), vus = 0]() mutable {
                         if (fenetre.windowHandle() != nullptr &&
                             fenetre.windowHandle()->isExposed() && ++vus == 5) {
                             attente->stop();
                             action();
                         }
                     });
    attente->start();
}
