// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One game window for the whole run of the fuzzer, made new again before each input:
// making and tearing down a window and its folder of lists took more than half of
// what an input cost. "New again" is checked, not assumed: before each input, the
// window and the game must give the snapshot they gave before the first.
#pragma once

#include "Instantane.h"
#include "Partie.h"

#include <QRect>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The labels as the game left them, painted: they draw the texts the actions made in
// a way of their own, where the buttons, the entry and the frames are Qt's.
void peindre(Tecran& e);

class PartieGardee {
public:
    PartieGardee();

    // The game as at start, its list file holding liste.
    Partie& commencer(const std::string& liste);

    const QString& listeBonne() const { return bonne; }
    const QString& listeVide() const { return vide; }

private:
    void remettreANeuf();

    Partie partie;
    const QString bonne;
    const QString vide;
    std::string ecrite;
    std::vector<std::pair<TEtiquette*, QRect>> places; // of the labels sized to their texts
    std::optional<Instantane> depart;
};
