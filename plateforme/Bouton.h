// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A push button that Enter presses.
#pragma once

#include <QPushButton>
#include <string>

// A push button that Enter presses, as Space does.
class TBouton : public QPushButton {
    Q_OBJECT

public:
    TBouton(QWidget* parent, const std::string& texte);

protected:
    void keyPressEvent(QKeyEvent* evenement) override;
};
