// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A captionless panel.
#pragma once

#include <QFrame>

// A captionless panel with a raised bevel one pixel wide.
class TPanneau : public QFrame {
    Q_OBJECT

public:
    explicit TPanneau(QWidget* parent);
};
