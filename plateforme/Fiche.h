// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's window: a top-level form of fixed size, kept on the screen.
#pragma once

#include <QMargins>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

class TBarreDeTitre;

// A top-level window of fixed client size, with a dialog border, at the scale of the
// desktop's text as far as its screen holds the whole of it, frame included.
class TFiche : public QWidget {
    Q_OBJECT

public:
    TFiche(int largeur, int hauteur);

    // The frame a window manager is reckoned to draw until it has drawn one: a title
    // bar and thin borders, somewhat larger than those of the usual desktops.
    static constexpr QMargins cadrePresume{4, 40, 4, 4};

    void fixerTitre(const std::string& titre);

    // Where the client area the window was drawn for begins: below the title bar that
    // the window draws itself where no one else draws one (see Compositeur.h), else at
    // its top left corner. Its controls are placed from there.
    QPoint origineDuDessin() const;

    // Places the window, frame included, at x, y on the screen, or as near as keeps all
    // of it on the screen's available area.
    void placerSurLEcran(int x, int y);

    // A close asked for by the player or the window manager: surDemandeFermeture may
    // refuse it by setting peutFermer to false; surFermeture runs once it is granted.
    std::function<void(bool& peutFermer)> surDemandeFermeture;
    std::function<void()> surFermeture;

protected:
    // Places the controls and sets their fonts at the scale of the desktop's text; the
    // window calls it again when the frame it gets makes that scale change.
    virtual void disposer() {}

    void showEvent(QShowEvent* evenement) override;
    void moveEvent(QMoveEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

private:
    void ajusterALEcran();
    // Sets the ceiling of the scale to what the screen holds with a frame of cadre, and
    // lays the window out again if its scale changes.
    void mettreALEchelle(const QMargins& cadre);

    TBarreDeTitre* barre = nullptr;
    QSize dessin;         // the client area, unscaled, title bar included
    QPoint placeDessinee; // unscaled
    QPoint placeVoulue;
    // The window manager gives the frame's size only after the window shows: until
    // then, or for a few seconds at most, the window is placed again when it is known.
    bool cadreAttendu = false;
    QTimer finDeLAttente;
};

// Where a window of geometry voulue goes so that it lies inside disponible: moved
// just enough, and against the top left corner when it is larger than the area.
QPoint placeDansLEcran(const QRect& voulue, const QRect& disponible);
