// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a window and its game hold: the properties that can be set and the flags of the
// window and of each object in it, their widget attributes, where the focus is, the
// texts and lines the game's labels keep beside Qt's, and the game's counts: enough
// that two games with the same snapshot answer the same input alike. The sizes and
// regions it leaves out can only be read, and Qt works them out again from the rest.
#pragma once

#include <QList>
#include <QMetaProperty>
#include <QString>
#include <QVariant>
#include <vector>

class Tecran;

class Instantane {
public:
    explicit Instantane(const Tecran& fenetre);

    // What first differs in fenetre from the snapshot, named and with both values, or
    // an empty text.
    QString ecart(const Tecran& fenetre) const;

private:
    struct Objet {
        const QMetaObject* classe;
        QList<QMetaProperty> proprietes; // those read, found once: finding one is slow
    };

    template <typename Visiteur> void parcourir(const Tecran& fenetre, Visiteur&& noter) const;

    std::vector<Objet> objets;
    std::vector<QVariant> valeurs;
};
