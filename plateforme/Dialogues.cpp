// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Dialogues.h"

#include "Texte.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

namespace {

class BoitesQt : public Boites {
public:
    QString choisirFichier(QWidget* parent) override {
        QFileDialog dialogue(parent);
        dialogue.setAcceptMode(QFileDialog::AcceptOpen);
        dialogue.setFileMode(QFileDialog::AnyFile); // a missing file is the game's to report
        if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) {
            return {};
        }
        return dialogue.selectedFiles().front();
    }

    void afficherMessage(QWidget* parent, const QString& texte) override {
        QMessageBox boite(QMessageBox::NoIcon, QApplication::applicationDisplayName(), texte,
                          QMessageBox::Ok, parent);
        boite.setTextFormat(Qt::PlainText);
        boite.exec();
    }
};

BoitesQt boitesQt;
Boites* courantes = &boitesQt;

} // namespace

Boites& boites() {
    return *courantes;
}

BoitesInstallees::BoitesInstallees(Boites& remplacantes) : precedentes(courantes) {
    courantes = &remplacantes;
}

BoitesInstallees::~BoitesInstallees() {
    courantes = precedentes;
}

bool TDialogueOuvrir::executer() {
    const QString choisi = boites().choisirFichier(parent);
    nom = versOctets(choisi);
    cheminChoisi = QFile::encodeName(choisi).toStdString();
    return !choisi.isEmpty();
}

void afficherMessage(const std::string& texte) {
    boites().afficherMessage(QApplication::activeWindow(), versUnicode(texte));
}

std::string raisonSysteme(const std::error_code& erreur) {
    return versOctets(QString::fromLocal8Bit(erreur.message()));
}
