// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"

#include "Polices.h"

#include <QLibraryInfo>
#include <QLocale>

TApplication::TApplication(int& argc, char** argv) : application(argc, argv) {
    QApplication::setApplicationName(QStringLiteral("tarvello"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvello"));
    if (traduction.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&traduction);
    }
    installerPolices();
}

int TApplication::executer() {
    return QApplication::exec();
}
