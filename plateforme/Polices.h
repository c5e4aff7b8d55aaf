// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The fonts the game's window names, which are Windows fonts, and their stand-ins here.
#pragma once

#include <QFont>

// Registers the look-alikes that lie outside fontconfig's folders.
void installerPolices();

// A font by family and character height in pixels, at the scale of the desktop's text.
// A bitmap face gives way to a scalable stand-in where it has no strike of that height,
// and wherever the desktop's text is scaled.
QFont police(const QString& famille, int hauteurPixels);
