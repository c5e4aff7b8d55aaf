// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A group box with a caption, which a screen reader names without its spaces.
#pragma once

#include <QGroupBox>
#include <string>

class TGroupe : public QGroupBox {
    Q_OBJECT

public:
    TGroupe(QWidget* parent, const std::string& titre);
};
