// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The size of the window's text as the desktop asks for it. The window is laid out in
// pixels, fonts included, so that its layout is the same everywhere; a player who asks
// the desktop for larger text gets the whole window larger in proportion, as far as
// the screen holds it.
//
// A larger screen resolution for text (GNOME's Large Text sets Xft.dpi; QT_FONT_DPI)
// Qt follows by itself, scaling every pixel. A larger font in the platform theme (the
// font GNOME's and KDE's settings give) it does not: that is what this follows.
#pragma once

#include <QMargins>
#include <QSize>

// How much larger than usual the desktop's font is: its size over 11 points, the
// largest default of the desktops (GNOME's; KDE's and GTK's are 10, Qt's own 9), and
// never less than 1, so that at the default size nothing changes.
double echelleDemandee();

// The scale the window is laid out at: the one asked for, but no larger than the
// ceiling, which the window sets to what its screen holds.
double echelleDuTexte();
void fixerPlafondDEchelle(double plafond);

// pixels at that scale, rounded.
int aLEchelle(int pixels);

// The largest scale at which a client area of dessin pixels, at that scale, and a frame
// of cadre around it fit in disponible; at least 1, as the layout is not made smaller
// than it is drawn, even for a screen too small to hold it.
double echelleQuiTient(QSize dessin, QMargins cadre, QSize disponible);
