// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The single-line entry, and the filter of what reaches it.
#pragma once

#include <QLineEdit>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <string>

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
    void mouseReleaseEvent(QMouseEvent* evenement) override;
    void dropEvent(QDropEvent* evenement) override;

private:
    // Pastes colle, cleaned, over the selection, as one step of the undo history, which
    // keeps what was typed before: Ctrl+V, the menu and the middle button all come here.
    void coller(const QString& colle);
    void separer();
    // What of tape the filter lets through, character by character.
    QString filtrer(const QString& tape);
};

// What a paste brings to an entry with room for place more characters: colle as
// the entry shows it (composed, upper case, in Windows-1252, without what cannot be seen),
// without the spaces and no-break spaces that begin or end it, cut at place. The text
// is cleaned piece by piece and the cleaning stops once place characters are kept, so
// that a paste of a megabyte costs what the entry can hold; examines counts the
// characters of colle it looked at.
struct Collage {
    QString texte;
    qsizetype examines = 0;
};
Collage nettoyerCollage(QStringView colle, qsizetype place);

class QAction;
class QMenu;

// The action of an entry's standard context menu that Qt words texteQt ("&Paste").
QAction* actionDuMenuDeSaisie(const QMenu& menu, const char* texteQt);
