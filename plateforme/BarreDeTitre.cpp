// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BarreDeTitre.h"

#include "Echelle.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWindow>

TBarreDeTitre::TBarreDeTitre(QWidget* fenetre) : QWidget(fenetre), B_fermer(new QToolButton(this)) {
    setAccessibleName(QStringLiteral("Barre de titre"));
    B_fermer->setText(QStringLiteral("\u2715")); // a cross, as title bars draw it
    B_fermer->setAutoRaise(true);
    B_fermer->setAccessibleName(QStringLiteral("Fermer"));
    B_fermer->setToolTip(QStringLiteral("Fermer"));
    // As the buttons of any title bar: out of the window's tab order.
    B_fermer->setFocusPolicy(Qt::NoFocus);
    connect(B_fermer, &QToolButton::clicked, fenetre, &QWidget::close);
}

void TBarreDeTitre::disposer(int largeur) {
    const int h = aLEchelle(hauteur);
    setGeometry(0, 0, largeur, h);
    const int marge = aLEchelle(2);
    B_fermer->setGeometry(largeur - h + marge, marge, h - 2 * marge, h - 2 * marge);
    QFont f = QApplication::font();
    f.setBold(true);
    f.setPixelSize(aLEchelle(14));
    setFont(f);
}

void TBarreDeTitre::paintEvent(QPaintEvent* /*evenement*/) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window).darker(108));
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, height() - 1, width(), height() - 1);
    const int h = height();
    const QRect place(h, 0, width() - 2 * h, h);
    p.setPen(palette().color(isActiveWindow() ? QPalette::Active : QPalette::Inactive,
                             QPalette::WindowText));
    p.drawText(place, Qt::AlignCenter,
               fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, place.width()));
}

void TBarreDeTitre::mousePressEvent(QMouseEvent* e) {
    // The compositor moves the window as the pointer goes: it alone may place it.
    if (e->button() == Qt::LeftButton && window()->windowHandle() != nullptr) {
        window()->windowHandle()->startSystemMove();
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}
