// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the Wayland compositor draws of a window, asked of it before the window shows.
#pragma once

// True when the game runs on Wayland and the compositor draws no title bars (weston,
// GNOME's): the window has to bring its own. Elsewhere the window manager or the
// compositor draws it, and offers no maximise for a window of fixed size.
bool titreADessinerSoiMeme();
