// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Dialogs that a test answers in advance, and a record of the messages shown.
#pragma once

#include "Dialogues.h"

#include <QList>
#include <QStringList>

class BoitesScriptees : public Boites {
public:
    BoitesScriptees() : installees(*this) {}

    // The next answers of the file-open dialog; once they are used up, it is cancelled.
    QStringList fichiers;
    QStringList messages;
    // The folder each showing of the file-open dialog started in, and the window it
    // was shown over.
    QStringList dossiers;
    QList<const QWidget*> parents;

    QString choisirFichier(QWidget* parent, const QString& dossier) override {
        dossiers.append(dossier);
        parents.append(parent);
        return fichiers.isEmpty() ? QString() : fichiers.takeFirst();
    }
    void afficherMessage(QWidget*, const QString& texte) override { messages.append(texte); }

private:
    BoitesInstallees installees;
};
