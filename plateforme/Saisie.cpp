// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The single-line entry, and the filter of what reaches it.

#include "Saisie.h"

#include "Texte.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QValidator>
#include <algorithm>

namespace {

// Upper-cases whatever reaches the entry, typed, pasted or dropped, as Windows-1252
// letters: a QString upper-casing would turn ß into SS. What the code page cannot
// hold is left out, so that a pasted emoji never becomes a '?' the player did not type,
// and so is what cannot be seen: CAB copied with its line end, or BAC with soft
// hyphens between its letters, would look right and cost a try.
QString enMajuscules(const QString& texte) {
    std::string octets = versOctetsRepresentables(sansInvisibles(texte));
    std::transform(octets.begin(), octets.end(), octets.begin(), majuscule);
    return versUnicode(octets);
}

// A text the validator changes is set anew, which empties the entry's undo history: so
// that Ctrl+Z undoes what was typed and pasted, both reach it in upper case already,
// and the validator is there for a drop and the rest.
class Majuscules : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString& texte, int& position) const override {
        const QString converti = enMajuscules(texte);
        if (converti != texte) {
            // The cursor stays after what was before it.
            position = static_cast<int>(enMajuscules(texte.left(position)).size());
            texte = converti;
        }
        return Acceptable;
    }
};

std::uint16_t codeTouche(const QKeyEvent& e) {
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return TSaisie::toucheEntree;
    case Qt::Key_Backspace: return TSaisie::toucheRetourArriere;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Delete: return 46;
    default: return e.key() >= 0x20 && e.key() <= 0x7E ? static_cast<std::uint16_t>(e.key()) : 0;
    }
}

} // namespace

TSaisie::TSaisie(QWidget* parent) : QLineEdit(parent) {
    setValidator(new Majuscules(this));
}

std::string TSaisie::texte() const {
    return versOctets(text());
}

void TSaisie::fixerTexte(const std::string& texte) {
    setText(versUnicode(texte));
}

QString TSaisie::filtrer(const QString& tape) {
    std::string gardes;
    for (char c : versOctetsRepresentables(tape)) {
        if (surCaractere) {
            surCaractere(c);
        }
        if (c != 0 && c != '\r' && c != '\n') { // Enter types nothing in a single line
            gardes += majuscule(c);
        }
    }
    return versUnicode(gardes);
}

void TSaisie::coller() {
    const QClipboard* pressePapiers = QGuiApplication::clipboard();
    const QString colle = pressePapiers != nullptr ? pressePapiers->text() : QString();
    // An accent alone sits on the letter before it, which only the whole text shows:
    // the validator composes it, and the undo history goes, as it must.
    if (!colle.isEmpty() && colle.front().category() == QChar::Mark_NonSpacing) {
        insert(colle);
        return;
    }
    if (colle.isEmpty() && !hasSelectedText()) {
        return;
    }
    separer();
    insert(enMajuscules(colle));
    separer();
}

void TSaisie::separer() {
    // The entry begins a new group of what Ctrl+Z undoes at once whenever its cursor
    // moves: so it is moved, then put back with the selection it had.
    if (text().isEmpty()) {
        return;
    }
    const int curseur = cursorPosition();
    const int debut = selectionStart();
    const int longueur = static_cast<int>(selectedText().size());
    setCursorPosition(curseur == 0 ? 1 : curseur - 1);
    if (longueur == 0) {
        setCursorPosition(curseur);
    } else if (curseur == debut) {
        setSelection(debut + longueur, -longueur);
    } else {
        setSelection(debut, longueur);
    }
}

QAction* actionDuMenuDeSaisie(const QMenu& menu, const char* texteQt) {
    // Qt 6.4 names none of them: each is known by its text, in the desktop's language.
    const QString texte = QCoreApplication::translate("QLineEdit", texteQt);
    for (QAction* action : menu.actions()) {
        if (action->text() == texte || action->text().startsWith(texte + u'\t')) {
            return action;
        }
    }
    return nullptr;
}

void TSaisie::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = createStandardContextMenu();
    if (QAction* collage = actionDuMenuDeSaisie(*menu, "&Paste")) {
        collage->disconnect();
        connect(collage, &QAction::triggered, this, &TSaisie::coller);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

namespace {

// The keys the entry's own menu names (Ctrl+Z, Ctrl+A...) and their Insert and Delete
// forms, but the paste, which is the entry's own: commands, whose control character is
// no character typed.
bool estUneCommandeDEdition(const QKeyEvent& e) {
    for (const QKeySequence::StandardKey commande :
         {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut, QKeySequence::Copy,
          QKeySequence::SelectAll}) {
        if (e.matches(commande)) {
            return true;
        }
    }
    return false;
}

} // namespace

void TSaisie::keyPressEvent(QKeyEvent* e) {
    const std::uint16_t code = codeTouche(*e);
    if (surToucheEnfoncee) {
        std::uint16_t touche = code;
        surToucheEnfoncee(touche, e->modifiers());
        if (touche == 0 && code != 0) {
            e->accept();
            return;
        }
    }
    if (e->matches(QKeySequence::Paste)) {
        e->accept();
        coller();
        return;
    }
    if (e->text().isEmpty() || e->key() == Qt::Key_Delete || estUneCommandeDEdition(*e)) {
        QLineEdit::keyPressEvent(e); // keys that type nothing
        return;
    }
    // A key may type several characters at once (one outside the BMP, a composed
    // sequence): each goes through the filter.
    const QString garde = filtrer(e->text());
    if (garde.isEmpty()) {
        e->accept();
        return;
    }
    QKeyEvent remplace(e->type(), e->key(), e->modifiers(), garde, e->isAutoRepeat(),
                       static_cast<quint16>(e->count()));
    QLineEdit::keyPressEvent(&remplace);
    e->setAccepted(remplace.isAccepted());
}

void TSaisie::inputMethodEvent(QInputMethodEvent* e) {
    // What an input method commits was typed too.
    if (e->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    QInputMethodEvent filtre(e->preeditString(), e->attributes());
    filtre.setCommitString(filtrer(e->commitString()), e->replacementStart(),
                           e->replacementLength());
    QLineEdit::inputMethodEvent(&filtre);
    e->setAccepted(filtre.isAccepted());
}

#include "Saisie.moc"
