// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The controls of a game window, each speaking Windows-1252 text. Placement, fonts,
// enabled and visible state are those of QWidget.
#pragma once

#include "Annonce.h"
#include "Polices.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>

// A top-level window of fixed client size, with a dialog border.
class TFiche : public QWidget {
    Q_OBJECT

public:
    TFiche(int largeur, int hauteur);

    void fixerTitre(const std::string& titre);

    // Places the window, frame included, at x, y on the screen, or as near as keeps all
    // of it on the screen's available area.
    void placerSurLEcran(int x, int y);

    // A close asked for by the player or the window manager: surDemandeFermeture may
    // refuse it by setting peutFermer to false; surFermeture runs once it is granted.
    std::function<void(bool& peutFermer)> surDemandeFermeture;
    std::function<void()> surFermeture;

protected:
    void showEvent(QShowEvent* evenement) override;
    void moveEvent(QMoveEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;

private:
    void ajusterALEcran();

    QPoint placeVoulue;
    // The window manager gives the frame's size only after the window shows: until
    // then, or for a few seconds at most, the window is placed again when it is known.
    bool cadreAttendu = false;
    QTimer finDeLAttente;
};

// Where a window of geometry voulue goes so that it lies inside disponible: moved
// just enough, and against the top left corner when it is larger than the area.
QPoint placeDansLEcran(const QRect& voulue, const QRect& disponible);

class TGroupe : public QGroupBox {
    Q_OBJECT

public:
    TGroupe(QWidget* parent, const std::string& titre);
};

// A captionless panel with a raised bevel one pixel wide.
class TPanneau : public QFrame {
    Q_OBJECT

public:
    explicit TPanneau(QWidget* parent);
};

// A push button that Enter presses, as Space does.
class TBouton : public QPushButton {
    Q_OBJECT

public:
    TBouton(QWidget* parent, const std::string& texte);

protected:
    void keyPressEvent(QKeyEvent* evenement) override;
};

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

// A label that shows every letter of its text, however long, inside its edges: on
// one line in its own font when that holds it, otherwise broken anywhere over lines,
// in a smaller font only when the lines no longer fit in its height.
class TEtiquetteAjustee : public TEtiquette {
    Q_OBJECT

public:
    explicit TEtiquetteAjustee(QWidget* parent);

    static constexpr int marge = 2;
    static constexpr int plusPetiteTaille = 6;

    // The font and the lines the text is drawn with, in the label's coordinates.
    const QFont& policeMontree() const {
        mettreEnPage();
        return police;
    }
    const QList<QRectF>& lignes() const {
        mettreEnPage();
        return rectangles;
    }
    const QStringList& textesDesLignes() const {
        mettreEnPage();
        return textes;
    }

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;
    void texteChange() override;

private:
    // Laid out when drawn or asked for, as Qt's own labels are, not at each change: a
    // window that is hidden, or that changes the text twice between paints, lays out
    // nothing in vain.
    void mettreEnPage() const;
    void aRefaire();

    mutable bool miseEnPageFaite = false;
    mutable QFont police;
    mutable QList<QRectF> rectangles;
    mutable QStringList textes; // of each line
};

class QAction;
class QMenu;

// The action of an entry's standard context menu that Qt words texteQt ("&Paste").
QAction* actionDuMenuDeSaisie(const QMenu& menu, const char* texteQt);

// A single-line entry that converts what it receives to upper case. For every key
// pressed it hands the key code (0 for a key that has none) to surToucheEnfoncee,
// which can swallow the key by setting its code to 0, then the character typed, if
// any, to surCaractere, which can discard it the same way.
class TSaisie : public QLineEdit {
    Q_OBJECT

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
    void inputMethodEvent(QInputMethodEvent* evenement) override;
    void contextMenuEvent(QContextMenuEvent* evenement) override;

private:
    // Pastes the clipboard as the validator would take it, keeping the undo history,
    // as one step of it.
    void coller();
    void separer();
    // What of tape the filter lets through, character by character.
    QString filtrer(const QString& tape);
};

// A smooth bar, 0 to 100 unless set otherwise.
class TBarreProgression : public QProgressBar {
    Q_OBJECT

public:
    explicit TBarreProgression(QWidget* parent);

    // Moves the bar on by pas, no further than its maximum.
    void avancer(int pas);
};
