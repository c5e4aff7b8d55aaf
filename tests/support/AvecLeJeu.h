// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// QTEST_MAIN with the game's own application object: French, its fonts, no settings.
#pragma once

#include "Application.h"

#include <QTest>

#define TARVELLO_TEST_MAIN(Classe)                                                                 \
    int main(int argc, char** argv) {                                                              \
        TApplication application(argc, argv);                                                      \
        Classe test;                                                                               \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
