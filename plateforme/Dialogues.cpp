// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Dialogues.h"

#include "Application.h"
#include "BarreDeTitre.h"
#include "Compositeur.h"
#include "Echelle.h"
#include "Fiche.h"
#include "Fin.h"
#include "Icones.h"
#include "Texte.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>

namespace {

// Qt's file model writes sizes and dates in the system's language, which translations
// do not reach: the game speaks French on any desktop.
class ColonnesEnFrancais : public QIdentityProxyModel {
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    static constexpr int colonneTaille = 1;
    static constexpr int colonneDate = 3;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* fichiers = qobject_cast<const QFileSystemModel*>(sourceModel());
        const bool reecrite = index.column() == colonneTaille || index.column() == colonneDate;
        if (role != Qt::DisplayRole || fichiers == nullptr || !reecrite) {
            return QIdentityProxyModel::data(index, role);
        }
        const QModelIndex source = mapToSource(index);
        if (index.column() == colonneDate) {
            return langueDuJeu.toString(fichiers->lastModified(source), QLocale::ShortFormat);
        }
        return fichiers->isDir(source) ? QString()
                                       : langueDuJeu.formattedDataSize(fichiers->size(source));
    }
};

// A message box that a key held down does not close: Enter that picked a list in the
// open dialog may still be repeating when the box that answers the load comes up.
class BoiteMessage : public QMessageBox {
public:
    BoiteMessage(const QString& texte, QWidget* parent)
        : QMessageBox(QMessageBox::NoIcon, nomDuJeu, sansCoupureAvantLaPonctuation(texte),
                      QMessageBox::Ok, parent) {
        setTextFormat(Qt::PlainText);
        // One button answers the box: nothing to shrink or enlarge, and the room those
        // buttons took goes to the title.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
        // The box keeps its size too: where Qt would draw the title bar, with its
        // maximise button, the box draws its own, as the window does.
        if (titreADessinerSoiMeme()) {
            setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
            barre = new TBarreDeTitre(this);
            if (QLayout* grille = layout(); grille != nullptr) {
                QMargins marges = grille->contentsMargins();
                marges.setTop(marges.top() + aLEchelle(TBarreDeTitre::hauteur));
                grille->setContentsMargins(marges);
            }
        }
        laisserLaPlaceDuTitre();
        // The keys go to the button that has the focus before the box sees them.
        installEventFilter(this);
        for (QAbstractButton* bouton : buttons()) {
            bouton->installEventFilter(this);
        }
    }

    // A window manager shortens a title that does not fit beside its icon and buttons,
    // and a box of a few words was as narrow as "Ta...llo". The box sizes itself to its
    // layout when it shows, so the room is asked for there: the title in bold, as title
    // bars set it, and twelve lines' height for the icon, the margins and the buttons,
    // which openbox draws four of whatever the box asks.
    void laisserLaPlaceDuTitre() {
        auto* grille = qobject_cast<QGridLayout*>(layout());
        if (grille == nullptr) {
            return;
        }
        QFont gras = font();
        gras.setBold(true);
        const int largeur =
            QFontMetrics(gras).horizontalAdvance(windowTitle()) + 12 * fontMetrics().height();
        grille->addItem(new QSpacerItem(largeur, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                        grille->rowCount(), 0, 1, grille->columnCount());
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QMessageBox::resizeEvent(e);
        if (barre != nullptr) {
            barre->disposer(width());
        }
    }

    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->isAutoRepeat()) {
            return true;
        }
        return QMessageBox::eventFilter(objet, e);
    }

private:
    TBarreDeTitre* barre = nullptr;
};

// Qt's open dialog takes the size its font asks for, and at a large desktop font that
// is more than a small screen holds, its labels and lists side by side: it opens no
// larger than the screen's free area, frame included, as the window does, its text as
// large as the desktop asks as far as that area holds it, and no larger.
void tenirDansLEcran(QWidget& dialogue, const QWidget* parent) {
    const QScreen* ecran = parent != nullptr && parent->screen() != nullptr
                               ? parent->screen()
                               : QGuiApplication::primaryScreen();
    if (ecran == nullptr) {
        return;
    }
    const QSize place = ecran->availableGeometry().marginsRemoved(TFiche::cadrePresume).size();
    QFont police = dialogue.font();
    // The layout's width is not quite in proportion to the font: a few steps reach it.
    for (int pas = 0; pas < 8; ++pas) {
        const QSize minimum = dialogue.minimumSizeHint();
        const double reduction = std::min(static_cast<double>(place.width()) / minimum.width(),
                                          static_cast<double>(place.height()) / minimum.height());
        if (reduction >= 1 || police.pointSizeF() <= 1) {
            break;
        }
        police.setPointSizeF(std::max(1.0, police.pointSizeF() * std::min(reduction, 0.97)));
        dialogue.setFont(police);
    }
    // Only its first size: the player may make it larger, or maximise it.
    dialogue.resize(dialogue.sizeHint().boundedTo(place));
}

class BoitesQt : public Boites {
public:
    QString choisirFichier(QWidget* parent, const QString& dossier) override {
        TIcones icones; // outlives the dialog, which does not own it
        QFileDialog dialogue(parent);
        // Qt's own, as the application asks of all its dialogs: it draws in the window's
        // colours, in French, and keeps nothing.
        dialogue.setOption(QFileDialog::DontUseNativeDialog);
        dialogue.setProxyModel(new ColonnesEnFrancais(&dialogue));
        dialogue.setIconProvider(&icones);
        if (!dossier.isEmpty()) {
            dialogue.setDirectory(dossier);
        }
        dialogue.setAcceptMode(QFileDialog::AcceptOpen);
        dialogue.setFileMode(QFileDialog::AnyFile); // a missing file is the game's to report
        tenirDansLEcran(dialogue, parent);
        const FermetureSousUnDialogue fermeturePermise;
        if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) {
            return {};
        }
        return dialogue.selectedFiles().front();
    }

    void afficherMessage(QWidget* parent, const QString& texte) override {
        BoiteMessage boite(texte, parent);
        const FermetureSousUnDialogue fermeturePermise;
        boite.exec();
    }
};

BoitesQt boitesQt;
Boites* courantes = &boitesQt;

} // namespace

Boites& boites() {
    return *courantes;
}

BoitesInstallees::BoitesInstallees(Boites& remplacantes) : Remplacement(courantes, remplacantes) {}

bool TDialogueOuvrir::executer() {
    // Once the window has closed, nothing shows: the game is ending.
    const QString choisi = jeuFini() ? QString() : boites().choisirFichier(parent, dossier);
    nom = versOctets(choisi);
    cheminChoisi = QFile::encodeName(choisi).toStdString();
    if (choisi.isEmpty()) {
        return false;
    }
    dossier = QFileInfo(choisi).absolutePath();
    return true;
}

void afficherMessage(const std::string& texte) {
    if (jeuFini()) {
        return;
    }
    boites().afficherMessage(QApplication::activeWindow(), versUnicode(texte));
}

#include "Dialogues.moc"
