// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Colours that stay readable on whatever background the desktop's theme gives.
#pragma once

#include <QColor>

// The contrast ratio of two colours, 1 to 21, as WCAG defines it.
double contraste(const QColor& a, const QColor& b);

// teinte itself when it reaches contrasteMinimal against fond; otherwise teinte mixed
// with white on a dark background, or with black on a light one, just enough to reach it.
// The default is WCAG's 3:1 for large text with a margin, since the antialiased edges of
// the glyphs never quite reach the colour they are drawn in.
QColor couleurLisible(const QColor& teinte, const QColor& fond, double contrasteMinimal = 3.4);
