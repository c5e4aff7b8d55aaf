// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The application object: Qt's, speaking French, with the fonts the game's window names.
#pragma once

#include <QApplication>
#include <QTranslator>

class TApplication {
public:
    TApplication(int& argc, char** argv);

    int executer();

private:
    QApplication application;
    QTranslator traduction;
};
