// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A group box with a caption, which a screen reader names without its spaces.

#include "Groupe.h"

#include "Texte.h"

TGroupe::TGroupe(QWidget* parent, const std::string& titre)
    : QGroupBox(versUnicode(titre), parent) {
    // The spaces that set the title off from the frame are not to be read out.
    setAccessibleName(title().trimmed());
}
