// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A progress bar.
#pragma once

#include <QProgressBar>

// A smooth bar, 0 to 100 unless set otherwise.
class TBarreProgression : public QProgressBar {
    Q_OBJECT

public:
    explicit TBarreProgression(QWidget* parent);

    // Moves the bar on by pas, no further than its maximum.
    void avancer(int pas);
};
