// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Colours that stay readable on whatever background the desktop's theme gives.
#pragma once

#include <QColor>
#include <QPalette>

// The contrast ratio of two colours, 1 to 21, as WCAG defines it.
double contraste(const QColor& a, const QColor& b);

// The least contrast of every text against its background: WCAG's 4.5:1 for text of
// any size, with a margin, as styles draw panels and buttons a shade off the colour
// the palette gives them (Fusion's panels 1 to 2 % darker), and the screen shows the
// text's colour only in the body of the glyphs.
inline constexpr double contrasteDuTexte = 5.0;

// teinte itself when it reaches contrasteMinimal against fond; otherwise teinte mixed
// with white on a dark background, or with black on a light one, just enough to reach it.
QColor couleurLisible(const QColor& teinte, const QColor& fond,
                      double contrasteMinimal = contrasteDuTexte);

// The palette with each of its texts readable on the background it is drawn on, in
// every state, greyed texts too: the themes grey them far below what can be read.
QPalette paletteLisible(QPalette palette);

// Whether the desktop asks for high contrast, as GNOME does by naming GTK's HighContrast
// theme, or HighContrastInverse for light on dark (which *inverse says), in GTK_THEME or
// in GTK's own settings, when GTK's platform theme has loaded GTK.
bool contrasteEleveDemande(bool* inverse = nullptr);

// Black on white, or white on black, as GNOME's high-contrast themes draw.
QPalette paletteDeContrasteEleve(bool inverse);
