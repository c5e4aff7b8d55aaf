// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The controls of a game window, each speaking Windows-1252 text. Placement, fonts,
// enabled and visible state are those of QWidget.
#pragma once

#include "Polices.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <cstdint>
#include <functional>
#include <string>

// A top-level window of fixed client size, with a dialog border.
class TFiche : public QWidget {
public:
    TFiche(int largeur, int hauteur);

    void fixerTitre(const std::string& titre);
};

class TGroupe : public QGroupBox {
public:
    TGroupe(QWidget* parent, const std::string& titre);
};

// A captionless panel with a raised bevel one pixel wide.
class TPanneau : public QFrame {
public:
    explicit TPanneau(QWidget* parent);
};

class TBouton : public QPushButton {
public:
    TBouton(QWidget* parent, const std::string& texte);
};

// A label of plain text, never markup. Long texts are shown cut short, but texte()
// gives back all of what was set.
class TEtiquette : public QLabel {
public:
    explicit TEtiquette(QWidget* parent, const std::string& texte = {});

    const std::string& texte() const { return octets; }
    void fixerTexte(const std::string& texte);

    // Sizes the label to its text, growing to the right from its left edge.
    void fixerTailleAuto(bool oui);

private:
    std::string octets;
    bool tailleAuto = false;
};

// A single-line entry that converts what it receives to upper case. For every key
// pressed it hands the key code to surToucheEnfoncee, then the character typed, if
// any, to surCaractere, which can discard it by setting it to 0.
class TSaisie : public QLineEdit {
public:
    explicit TSaisie(QWidget* parent);

    std::string texte() const;
    void fixerTexte(const std::string& texte);

    std::function<void(std::uint16_t& touche, Qt::KeyboardModifiers etat)> surToucheEnfoncee;
    std::function<void(char& caractere)> surCaractere;

    static constexpr std::uint16_t toucheEntree = 13;
    static constexpr std::uint16_t toucheRetourArriere = 8;

protected:
    void keyPressEvent(QKeyEvent* evenement) override;
};

// A smooth bar, 0 to 100 unless set otherwise.
class TBarreProgression : public QProgressBar {
public:
    explicit TBarreProgression(QWidget* parent);

    // Moves the bar on by pas, no further than its maximum.
    void avancer(int pas);
};
