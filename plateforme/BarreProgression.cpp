// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A progress bar.

#include "BarreProgression.h"

#include <algorithm>

TBarreProgression::TBarreProgression(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

void TBarreProgression::avancer(int pas) {
    setValue(std::min(value() + pas, maximum()));
}
