// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A Qt Test class whose every test function starts on a fresh window.
#pragma once

#include "Partie.h"

#include <QObject>
#include <QTest>
#include <memory>

class AvecPartie : public QObject {
    Q_OBJECT

protected slots:
    void init() {
        partie = std::make_unique<Partie>();
        QVERIFY(partie->prete);
    }
    void cleanup() { partie.reset(); }

protected:
    std::unique_ptr<Partie> partie;
};
