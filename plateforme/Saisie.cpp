// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The single-line entry, and the filter of what reaches it.

#include "Saisie.h"

#include "Texte.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>
#include <algorithm>

namespace {

// Upper-cases whatever reaches the entry, typed, pasted or dropped, as Windows-1252
// letters: a QString upper-casing would turn ß into SS. What the code page cannot
// hold is left out, so that a pasted emoji never becomes a '?' the player did not type,
// and so is what cannot be seen: CAB copied with its line end, or BAC with soft
// hyphens between its letters, would look right and cost a try.
std::string octetsEnMajuscules(const QString& texte) {
    std::string octets = versOctetsRepresentables(sansInvisibles(texte));
    std::transform(octets.begin(), octets.end(), octets.begin(), majuscule);
    return octets;
}

QString enMajuscules(const QString& texte) {
    return versUnicode(octetsEnMajuscules(texte));
}

// A text the validator changes is set anew, which empties the entry's undo history: so
// that Ctrl+Z undoes what was typed, pasted and dropped, all of it reaches the entry in
// upper case already, and the validator is there for the rest.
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

namespace {

bool estUnEspace(char c) {
    return c == ' ' || c == '\xA0';
}

// Whether a piece of a paste may end before t[i]: a character that is neither an accent
// nor invisible, so that each piece composes as the whole text would.
bool coupureSure(QStringView t, qsizetype i) {
    const QChar c = t[i];
    if (c.isLowSurrogate()) {
        return false;
    }
    char32_t u = c.unicode();
    if (c.isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
        u = QChar::surrogateToUcs4(c, t[i + 1]);
    }
    const QChar::Category categorie = QChar::category(u);
    return QChar::combiningClass(u) == 0 && !QChar::isMark(u) &&
           categorie != QChar::Other_Control && categorie != QChar::Other_Format;
}

// A piece is cut after at most this many accents and invisible characters in a row, as
// Unicode's stream-safe text is, which gives a letter no more than 30 accents: a
// megabyte of accents alone is then cleaned piece by piece too.
constexpr qsizetype suiteMax = 32;
constexpr qsizetype morceauMin = 64;
constexpr qsizetype morceauMax = 64 * 1024;

QString contenuDuPressePapiers(QClipboard::Mode mode = QClipboard::Clipboard) {
    const QClipboard* pressePapiers = QGuiApplication::clipboard();
    return pressePapiers != nullptr ? pressePapiers->text(mode) : QString();
}

} // namespace

Collage nettoyerCollage(QStringView colle, qsizetype place) {
    std::string gardes;
    qsizetype debut = 0;
    qsizetype morceau = morceauMin;
    // Composing a whole megabyte of accented letters took seconds, nearly all of it for
    // text the entry would then leave out: pieces of the paste are cleaned until the
    // room is filled, each larger than the last when much of the text is left out.
    while (debut < colle.size() && std::ssize(gardes) < place) {
        qsizetype fin =
            std::min(colle.size(), debut + std::max(morceau, place - std::ssize(gardes)));
        for (qsizetype suite = 0;
             fin < colle.size() && suite < suiteMax && !coupureSure(colle, fin); ++suite) {
            ++fin;
        }
        const std::string octets = octetsEnMajuscules(colle.sliced(debut, fin - debut).toString());
        auto premier = octets.begin();
        if (gardes.empty()) { // the spaces before the text, which the entry would hide
            premier = std::find_if_not(premier, octets.end(), estUnEspace);
        }
        gardes.append(premier, octets.end());
        debut = fin;
        morceau = std::min(2 * morceau, morceauMax);
    }
    if (std::ssize(gardes) > place) {
        gardes.resize(static_cast<std::size_t>(std::max<qsizetype>(place, 0)));
    }
    // And after it: "abaissons " with its space would show as ABAISSONS and be refused.
    while (!gardes.empty() && estUnEspace(gardes.back())) {
        gardes.pop_back();
    }
    return {versUnicode(gardes), debut};
}

void TSaisie::coller(const QString& colle) {
    if (colle.isEmpty() && !hasSelectedText()) {
        return;
    }
    int debut = hasSelectedText() ? selectionStart() : cursorPosition();
    const int fin = hasSelectedText() ? selectionEnd() : cursorPosition();
    // An accent alone sits on the letter before it, as any text shows it: that letter
    // is pasted over with the accent, composed, in the same step.
    QString avant;
    if (debut > 0 && !colle.isEmpty() && colle.front().category() == QChar::Mark_NonSpacing &&
        text()[debut - 1] != u' ' && text()[debut - 1] != QChar(0xA0)) {
        --debut;
        avant = text().mid(debut, 1);
    }
    const qsizetype place = maxLength() - (text().size() - (fin - debut));
    const QString propre = nettoyerCollage(avant + colle, place).texte;
    separer();
    setSelection(debut, fin - debut);
    insert(propre);
    separer();
}

void TSaisie::mouseReleaseEvent(QMouseEvent* e) {
    // The middle button pastes what is selected on the desktop, as Ctrl+V pastes the
    // clipboard: Qt's entry would set it through the validator, which empties the undo
    // history.
    const QClipboard* pressePapiers = QGuiApplication::clipboard();
    if (e->button() == Qt::MiddleButton && pressePapiers != nullptr &&
        pressePapiers->supportsSelection() && !isReadOnly()) {
        deselect();
        coller(contenuDuPressePapiers(QClipboard::Selection));
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void TSaisie::dropEvent(QDropEvent* e) {
    // A drop from the entry itself moves what it holds already; any other is cleaned as
    // a paste, and Qt's entry then places it and selects it.
    if (e->source() == this || isReadOnly() || !e->mimeData()->hasText()) {
        QLineEdit::dropEvent(e);
        return;
    }
    QMimeData propre;
    propre.setText(nettoyerCollage(e->mimeData()->text(), maxLength() - text().size()).texte);
    QDropEvent remplace(e->position(), e->possibleActions(), &propre, e->buttons(), e->modifiers(),
                        e->type());
    remplace.setDropAction(e->dropAction());
    separer();
    QLineEdit::dropEvent(&remplace);
    separer();
    e->setDropAction(remplace.dropAction());
    e->setAccepted(remplace.isAccepted());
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
        connect(collage, &QAction::triggered, this, [this] { coller(contenuDuPressePapiers()); });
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
        coller(contenuDuPressePapiers());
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
