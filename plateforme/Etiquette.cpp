// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A label of Windows-1252 plain text, and how a screen reader hears it.

#include "Etiquette.h"

#include "Couleurs.h"
#include "Texte.h"

#include <QAccessible>
#include <QEvent>
#include <QShowEvent>
#include <utility>

TEtiquette::TEtiquette(QWidget* parent, const std::string& texte) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    fixerTexte(texte);
}

void TEtiquette::fixerTexte(std::string texte) {
    // A list without spaces is one word of megabytes; laying it all out would
    // freeze the window for no use, since no label can show that much.
    constexpr std::size_t longueurMontree = 2000;
    QString montre = versUnicode(texte.substr(0, longueurMontree));
    if (texte.size() > longueurMontree) {
        montre += QChar(0x2026);
    }
    // Compared only where it matters: the letters of a list without spaces weigh megabytes.
    const bool dite = annonce != nullptr && (parole != Parole::siChangee || texte != octets);
    octets = std::move(texte);
    if (typographie) {
        setAccessibleName(montre); // read out as the game words it
        setText(sansCoupureAvantLaPonctuation(montre));
    } else {
        setText(montre);
    }
    if (tailleAuto) {
        adjustSize();
    }
    texteChange();
    if (dite && (parole != Parole::quandMontree || isVisible())) {
        dire();
    }
}

void TEtiquette::fixerTypographieFrancaise(bool oui) {
    typographie = oui;
    fixerTexte(std::exchange(octets, {}));
}

void TEtiquette::faireDire(TAnnonce& a, Parole p) {
    annonce = &a;
    rangDansLAnnonce = a.inscrire();
    parole = p;
}

void TEtiquette::showEvent(QShowEvent* e) {
    QLabel::showEvent(e);
    if (annonce != nullptr && parole == Parole::quandMontree && !e->spontaneous()) {
        dire();
    }
}

namespace {

// Letters one by one, a comma between them; a word of megabytes is cut short, as no
// one listens to more than a few dozen letters.
QString epeler(const QString& lettres) {
    constexpr qsizetype dites = 60;
    QStringList une;
    for (qsizetype i = 0; i < std::min(lettres.size(), dites); ++i) {
        une.append(QString(lettres[i]));
    }
    QString texte = une.join(QStringLiteral(", "));
    if (lettres.size() > dites) {
        texte += QChar(0x2026);
    }
    return texte;
}

} // namespace

void TEtiquette::dire() {
    QString dite = typographie ? accessibleName() : text();
    switch (parole) {
    case Parole::epelee: dite = epeler(dite); break;
    case Parole::siChangee:
        if (!accessibleDescription().isEmpty()) {
            dite = accessibleDescription() + QStringLiteral(" : ") + dite;
        }
        break;
    case Parole::quandMontree: break;
    }
    annonce->changer(rangDansLAnnonce, dite);
}

void TEtiquette::fixerTailleAuto(bool oui) {
    tailleAuto = oui;
    if (oui) {
        adjustSize();
    }
}

void TEtiquette::fixerTeinte(const QColor& t) {
    teinte = t;
    appliquerTeinte();
}

void TEtiquette::changeEvent(QEvent* e) {
    QLabel::changeEvent(e);
    if (e->type() == QEvent::PaletteChange) {
        appliquerTeinte();
    }
}

void TEtiquette::appliquerTeinte() {
    if (!teinte.isValid()) {
        return;
    }
    // The label paints no background of its own: what shows behind it is the Window
    // colour it inherits from its parents.
    const QColor couleur = couleurLisible(teinte, palette().color(QPalette::Window));
    if (palette().color(QPalette::WindowText) != couleur) {
        QPalette p = palette();
        p.setColor(QPalette::WindowText, couleur);
        setPalette(p); // sends a PaletteChange, which finds the colour already right
    }
}
