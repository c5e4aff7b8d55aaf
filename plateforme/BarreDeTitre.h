// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The title bar the window draws itself where no one else draws one.
#pragma once

#include <QWidget>

class QToolButton;

// Across the top of the window: its title, and a button that closes it; a drag moves
// the window. Nothing to maximise or shrink: the window keeps its size.
class TBarreDeTitre : public QWidget {
    Q_OBJECT

public:
    explicit TBarreDeTitre(QWidget* fenetre);

    static constexpr int hauteur = 26; // unscaled

    // Lays the bar out across a window width pixels wide, at the scale of the text.
    void disposer(int largeur);

    QToolButton* B_fermer;

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void mousePressEvent(QMouseEvent* evenement) override;
};
