// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader says of the game while the focus stays in the entry. Orca
// speaks a label's change only when the label has the focus, and the player types
// all the time: it does speak an object of the notification role as it shows, and
// that is what this is, invisible to the eye.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <vector>

class TAnnonce : public QWidget {
    Q_OBJECT

public:
    explicit TAnnonce(QWidget* fenetre);

    // A new place in what is said, after every place taken before it.
    int inscrire();

    // The text of place rang changed: it is said with the others that change within
    // the same moment, in their order, as one message, since each message Orca speaks
    // cuts the one before short. An empty text takes the place out of the message.
    void changer(int rang, const QString& texte);

    // Milliseconds a message waits for the other parts of it: a check changes the
    // letters at once and shows its comment at the next tick of a 1 ms timer.
    static constexpr int attente = 60;

signals:
    void dit(const QString& message);

private:
    void dire();

    std::vector<QString> enAttente;
    QTimer minuteur;
};
