// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's window: a top-level form of fixed size, kept on the screen.

#include "Fiche.h"

#include "BarreDeTitre.h"
#include "Compositeur.h"
#include "Echelle.h"
#include "Texte.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

namespace {

// A plain QWidget window reads as a filler to a screen reader, which looks for the
// frame of an application's window.
QAccessibleInterface* accessibleDeLaFiche(const QString& classe, QObject* objet) {
    if (classe == QLatin1String("TFiche") && objet != nullptr && objet->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(objet), QAccessible::Window);
    }
    return nullptr;
}

} // namespace

TFiche::TFiche(int largeur, int hauteur) {
    static const bool installee = [] {
        QAccessible::installFactory(accessibleDeLaFiche);
        return true;
    }();
    (void)installee;
    Qt::WindowFlags drapeaux = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                               Qt::MSWindowsFixedSizeDialogHint;
    dessin = QSize(largeur, hauteur);
    if (titreADessinerSoiMeme()) {
        // Qt keeps no frameless hint beside those of a title bar.
        drapeaux = Qt::Window | Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint;
        barre = new TBarreDeTitre(this);
        dessin.rheight() += TBarreDeTitre::hauteur;
    }
    setWindowFlags(drapeaux);
    mettreALEchelle(cadrePresume);
    finDeLAttente.setSingleShot(true);
    finDeLAttente.setInterval(3000);
    connect(&finDeLAttente, &QTimer::timeout, this, [this] { cadreAttendu = false; });
}

void TFiche::fixerTitre(const std::string& titre) {
    setWindowTitle(versUnicode(titre));
}

QPoint TFiche::origineDuDessin() const {
    return {0, barre != nullptr ? aLEchelle(TBarreDeTitre::hauteur) : 0};
}

void TFiche::placerSurLEcran(int x, int y) {
    placeDessinee = QPoint(x, y);
    placeVoulue = QPoint(aLEchelle(x), aLEchelle(y));
    ajusterALEcran();
}

void TFiche::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!e->spontaneous()) {
        ajusterALEcran();
        cadreAttendu = true;
        finDeLAttente.start();
    }
}

void TFiche::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    // The window manager has framed the window: on a small screen, the frame may now
    // reach past an edge that the window alone did not.
    // The true frame is known now, and the scale is what the screen holds with it.
    if (cadreAttendu && frameGeometry().size() != size()) {
        cadreAttendu = false;
        const QRect c = frameGeometry();
        const QRect g = geometry();
        mettreALEchelle(QMargins(g.left() - c.left(), g.top() - c.top(), c.right() - g.right(),
                                 c.bottom() - g.bottom()));
        ajusterALEcran();
    }
}

void TFiche::closeEvent(QCloseEvent* e) {
    bool peutFermer = true;
    if (surDemandeFermeture) {
        surDemandeFermeture(peutFermer);
    }
    if (!peutFermer) {
        e->ignore();
        return;
    }
    if (surFermeture) {
        surFermeture();
    }
    e->accept();
}

void TFiche::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowTitleChange && barre != nullptr) {
        barre->update();
    }
    // The window has a fixed size, and no title bar offers to maximise it (see
    // Compositeur.h); a request to maximise from elsewhere is undone here as soon as
    // the window learns of it.
    if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized)) {
        setWindowState(windowState() & ~Qt::WindowMaximized);
    }
}

void TFiche::mettreALEchelle(const QMargins& cadre) {
    const QScreen* ecran = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const double avant = echelleDuTexte();
    fixerPlafondDEchelle(ecran != nullptr
                             ? echelleQuiTient(dessin, cadre, ecran->availableGeometry().size())
                             : echelleDemandee());
    const QSize taille(aLEchelle(dessin.width()), aLEchelle(dessin.height()));
    if (taille != size() || echelleDuTexte() != avant) {
        setFixedSize(taille);
        if (barre != nullptr) {
            barre->disposer(taille.width());
        }
        placeVoulue = QPoint(aLEchelle(placeDessinee.x()), aLEchelle(placeDessinee.y()));
        disposer();
    }
}

void TFiche::ajusterALEcran() {
    const QScreen* ecran = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const QRect voulue(placeVoulue, frameGeometry().size());
    move(ecran != nullptr ? placeDansLEcran(voulue, ecran->availableGeometry()) : placeVoulue);
}

QPoint placeDansLEcran(const QRect& voulue, const QRect& disponible) {
    auto axe = [](int debut, int longueur, int debutZone, int longueurZone) {
        return std::max(debutZone, std::min(debut, debutZone + longueurZone - longueur));
    };
    return {axe(voulue.x(), voulue.width(), disponible.x(), disponible.width()),
            axe(voulue.y(), voulue.height(), disponible.y(), disponible.height())};
}
