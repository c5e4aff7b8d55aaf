// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The size of the window's text as the desktop asks for it. The window is laid out in
// pixels, fonts included, so that its layout is the same everywhere; a player who asks
// the desktop for larger text gets the whole window larger in proportion.
//
// A larger screen resolution for text (GNOME's Large Text sets Xft.dpi; QT_FONT_DPI)
// Qt follows by itself, scaling every pixel. A larger font in the platform theme (the
// font GNOME's and KDE's settings give) it does not: that is what this follows.
#pragma once

// How much larger than usual the desktop's font is: its size over 11 points, the
// largest default of the desktops (GNOME's; KDE's and GTK's are 10, Qt's own 9), and
// never less than 1, so that at the default size nothing changes.
double echelleDuTexte();

// pixels at that scale, rounded.
int aLEchelle(int pixels);
