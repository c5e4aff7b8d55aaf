// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A push button that Enter presses.

#include "Bouton.h"

#include "Texte.h"

#include <QKeyEvent>

TBouton::TBouton(QWidget* parent, const std::string& texte)
    : QPushButton(versUnicode(texte), parent) {
    setAutoDefault(false);
}

void TBouton::keyPressEvent(QKeyEvent* e) {
    const bool entree = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (!entree) {
        QPushButton::keyPressEvent(e);
        return;
    }
    e->accept();
    if (!e->isAutoRepeat()) { // one press, one click, as a held Space gives
        click();
    }
}
