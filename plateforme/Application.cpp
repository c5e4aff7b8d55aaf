// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"

#include "Polices.h"

#include <QIcon>
#include <QLibraryInfo>

TApplication::TApplication(int& argc, char** argv) : application(argc, argv) {
    QApplication::setApplicationName(QStringLiteral("tarvello"));
    // No display name: Qt would add it to every title, and the caption is the game's.
    QGuiApplication::setDesktopFileName(idDuJeu);
    // The installed theme's icon, or the one built in for a game run from its build tree.
    QApplication::setWindowIcon(
        QIcon::fromTheme(idDuJeu, QIcon(QStringLiteral(":/icones/%1.png").arg(idDuJeu))));
    QLocale::setDefault(langueDuJeu);
    if (traduction.load(langueDuJeu, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&traduction);
    }
    installerPolices();
}

int TApplication::executer() {
    return QApplication::exec();
}
