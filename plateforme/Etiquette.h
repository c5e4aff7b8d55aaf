// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A label of Windows-1252 plain text, and how a screen reader hears it.
#pragma once

#include "Annonce.h"

#include <QColor>
#include <QLabel>
#include <string>

// How a label's text reaches a screen reader through a TAnnonce.
enum class Parole {
    epelee,       // every text set, letter by letter: "ACEHV" is no word to read
    siChangee,    // a text that differs from the one before, after the description
    quandMontree, // the text when the label appears, and every text set while it shows
};

// A label of plain text, never markup. Long texts are shown cut short, but texte()
// gives back all of what was set.
class TEtiquette : public QLabel {
    Q_OBJECT

public:
    explicit TEtiquette(QWidget* parent, const std::string& texte = {});

    const std::string& texte() const { return octets; }
    void fixerTexte(std::string texte);

    // Has annonce say the label's text as parole tells, in the order of the calls.
    void faireDire(TAnnonce& annonce, Parole parole);

    // Draws the text without a line break at the space before "!", "?", ":" and ";",
    // as French typography wants; texte() and what a screen reader reads keep the space.
    void fixerTypographieFrancaise(bool oui);

    // Sizes the label to its text, growing to the right from its left edge.
    void fixerTailleAuto(bool oui);

    // Draws the text in teinte, or in the nearest shade of it that stays readable on
    // the background the theme gives the label, now and after any change of palette.
    void fixerTeinte(const QColor& teinte);

protected:
    void changeEvent(QEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    // Runs after every change of text.
    virtual void texteChange() {}

private:
    void appliquerTeinte();
    void dire();

    std::string octets;
    bool tailleAuto = false;
    QColor teinte;
    bool typographie = false;
    TAnnonce* annonce = nullptr;
    int rangDansLAnnonce = 0;
    Parole parole = Parole::epelee;
};
