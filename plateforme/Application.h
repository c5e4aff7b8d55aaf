// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The application object: Qt's, speaking French whatever the desktop's language, with
// the game's name, icon and desktop entry, and the fonts its window names.
#pragma once

#include <QApplication>
#include <QLocale>
#include <QTranslator>

// The name the player sees, in the title bar and on message boxes.
inline const QString nomDuJeu = QStringLiteral("Tarvello");
// The language of the game and of Qt's dialogs, whatever the desktop's.
inline const QLocale langueDuJeu(QLocale::French, QLocale::France);
// The desktop entry, which task bars tie the window to.
inline const QString idDuJeu = QStringLiteral("org.tarvello.Tarvello");

class TApplication {
public:
    TApplication(int& argc, char** argv);

    int executer();

private:
    QApplication application;
    QTranslator traduction;
};
