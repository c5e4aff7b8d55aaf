// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Icones.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace {

// The type of a regular file by its name alone.
QMimeType typeDuNom(const QFileInfo& info) {
    return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
}

} // namespace

QIcon TIcones::icon(const QFileInfo& info) const {
    if (info.isDir()) {
        return QFileIconProvider::icon(info); // Qt's own opens no folder
    }
    const QIcon fichier = QFileIconProvider::icon(QAbstractFileIconProvider::File);
    if (!info.isFile()) {
        return fichier;
    }
    const QMimeType type = typeDuNom(info);
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), fichier));
}

QString TIcones::type(const QFileInfo& info) const {
    // In the game's language, which the types' comments follow, as Qt's own words for
    // a folder do not.
    QMimeType type;
    if (info.isDir()) {
        type = QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory"));
    } else if (info.isFile()) {
        type = typeDuNom(info);
    } else {
        return QFileIconProvider::type(info); // drives, links and the rest, unread
    }
    return type.comment().isEmpty() ? type.name() : type.comment();
}
