// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The icons and types that the open dialog shows of the files in a folder, told from
// their names and what the system says of them, never from their content: Qt reads
// the first bytes of a file to tell its type, and a named pipe shown in the folder
// would then hold the game until someone writes to it.
#pragma once

#include <QFileIconProvider>

class TIcones : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};
