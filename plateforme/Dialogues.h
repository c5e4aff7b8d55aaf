// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The modal dialogs: the file-open dialog and the message box. They go through
// Boites so that tests can answer them.
#pragma once

#include "Remplacement.h"

#include <QString>
#include <filesystem>
#include <string>

class QWidget;

class Boites {
public:
    virtual ~Boites() = default;
    // The path of the file chosen, or an empty one when the dialog was cancelled. The
    // dialog starts in dossier, or in the working folder when dossier is empty.
    virtual QString choisirFichier(QWidget* parent, const QString& dossier) = 0;
    virtual void afficherMessage(QWidget* parent, const QString& texte) = 0;
};

// The dialogs in use: Qt's own unless replaced.
Boites& boites();

// Puts other dialogs in use for as long as it lives (tests only).
class BoitesInstallees : public Remplacement<Boites> {
public:
    explicit BoitesInstallees(Boites& remplacantes);
};

// A file-open dialog with every setting at its default: all files listed, any name
// accepted, whether or not such a file exists, and nothing added to it. Each showing
// starts in the folder of the last file accepted, the first in the working folder.
class TDialogueOuvrir {
public:
    explicit TDialogueOuvrir(QWidget* parent = nullptr) : parent(parent) {}

    // Shows the dialog, starting with no name filled in; false when cancelled.
    bool executer();

    // The name chosen, in Windows-1252, and the same name as the system spells it.
    const std::string& nomFichier() const { return nom; }
    const std::filesystem::path& chemin() const { return cheminChoisi; }

private:
    QWidget* parent;
    std::string nom;
    std::filesystem::path cheminChoisi;
    QString dossier;
};

// The modal message box: one text and an OK button. Neither it nor the open dialog
// shows once the game is ending.
void afficherMessage(const std::string& texte);
