// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A label that fits all of a long text inside its edges.

#include "EtiquetteAjustee.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

// Wraps and shrinks a label's text until its lines fit the contents rectangle, then paints those
// lines itself in place of QLabel. A change of text, size or font only marks the layout stale and
// asks for a repaint. The next paint or getter call runs mettreEnPage, which computes the font,
// the rectangles and the line texts together, so the two lists match index for index.
TEtiquetteAjustee::TEtiquetteAjustee(QWidget* parent) : TEtiquette(parent) {}

void TEtiquetteAjustee::mettreEnPage() const {
    if (miseEnPageFaite) {
        return;
    }
    miseEnPageFaite = true;
    const QRectF zone = contentsRect().adjusted(marge, marge, -marge, -marge);
    const QString t = text();
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAnywhere);
    police = font();
    // A font sized in points reports -1 pixels, so the search then starts from the size the font
    // resolves to.
    const int tailleDeBase =
        police.pixelSize() > 0 ? police.pixelSize() : QFontInfo(police).pixelSize();
    for (int taille = tailleDeBase;; --taille) {
        police.setPixelSize(taille);
        QTextLayout miseEnPage(t, police);
        miseEnPage.setTextOption(option);
        miseEnPage.beginLayout();
        QList<QTextLine> faites;
        qreal hauteur = 0;
        for (QTextLine ligne = miseEnPage.createLine(); ligne.isValid();
             ligne = miseEnPage.createLine()) {
            ligne.setLineWidth(zone.width());
            hauteur += ligne.height();
            faites.append(ligne);
        }
        miseEnPage.endLayout();
        // At 6 pixels the layout is kept even when it is too tall, which is what ends the loop.
        if (hauteur <= zone.height() || taille <= plusPetiteTaille) {
            rectangles.clear();
            textes.clear();
            // Centres the block: 30 pixels of lines in a zone of 40 leave 5 above. Lines totalling
            // 57 would start 8.5 above the zone, so the floor of 0 keeps the first ones in view.
            qreal y = zone.top() + std::max<qreal>(0, (zone.height() - hauteur) / 2);
            for (const QTextLine& ligne : faites) {
                const qreal largeur = ligne.naturalTextWidth();
                rectangles.append(
                    QRectF(zone.left() + (zone.width() - largeur) / 2, y, largeur, ligne.height()));
                textes.append(t.mid(ligne.textStart(), ligne.textLength()));
                y += ligne.height();
            }
            return;
        }
    }
}

void TEtiquetteAjustee::aRefaire() {
    miseEnPageFaite = false;
    update();
}

void TEtiquetteAjustee::paintEvent(QPaintEvent*) {
    mettreEnPage();
    QPainter peintre(this);
    peintre.setClipRect(contentsRect()); // giant words only: any key of 60 letters fits
    peintre.setFont(police);
    peintre.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    for (qsizetype i = 0; i < rectangles.size(); ++i) {
        peintre.drawText(rectangles[i], Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         textes[i]);
    }
}

void TEtiquetteAjustee::texteChange() {
    aRefaire();
}

void TEtiquetteAjustee::resizeEvent(QResizeEvent* e) {
    TEtiquette::resizeEvent(e);
    aRefaire();
}

void TEtiquetteAjustee::changeEvent(QEvent* e) {
    TEtiquette::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        aRefaire();
    }
}
