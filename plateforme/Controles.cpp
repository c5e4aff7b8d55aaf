// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Controles.h"

#include "Texte.h"

#include <QKeyEvent>
#include <QValidator>
#include <algorithm>

TFiche::TFiche(int largeur, int hauteur) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(largeur, hauteur);
}

void TFiche::fixerTitre(const std::string& titre) {
    setWindowTitle(versUnicode(titre));
}

TGroupe::TGroupe(QWidget* parent, const std::string& titre)
    : QGroupBox(versUnicode(titre), parent) {}

TPanneau::TPanneau(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

TBouton::TBouton(QWidget* parent, const std::string& texte)
    : QPushButton(versUnicode(texte), parent) {
    setAutoDefault(false);
}

TEtiquette::TEtiquette(QWidget* parent, const std::string& texte) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    fixerTexte(texte);
}

void TEtiquette::fixerTexte(const std::string& texte) {
    // A list without spaces is one word of megabytes; laying it all out would
    // freeze the window for no use, since no label can show that much.
    constexpr std::size_t longueurMontree = 2000;
    octets = texte;
    QString montre = versUnicode(texte.substr(0, longueurMontree));
    if (texte.size() > longueurMontree) {
        montre += QChar(0x2026);
    }
    setText(montre);
    if (tailleAuto) {
        adjustSize();
    }
}

void TEtiquette::fixerTailleAuto(bool oui) {
    tailleAuto = oui;
    if (oui) {
        adjustSize();
    }
}

namespace {

// Upper-cases whatever reaches the entry, typed, pasted or dropped, as Windows-1252
// letters: a QString upper-casing would turn ß into SS.
class Majuscules : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& texte, int&) const override {
        std::string octets = versOctets(texte);
        std::transform(octets.begin(), octets.end(), octets.begin(), majuscule);
        const QString converti = versUnicode(octets);
        if (converti != texte) {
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

void TSaisie::keyPressEvent(QKeyEvent* e) {
    std::uint16_t touche = codeTouche(*e);
    if (surToucheEnfoncee) {
        surToucheEnfoncee(touche, e->modifiers());
    }
    const QString tape = e->text();
    if (tape.size() != 1 || e->key() == Qt::Key_Delete) {
        QLineEdit::keyPressEvent(e); // keys that type nothing
        return;
    }
    std::string caractere = versOctets(tape);
    char& c = caractere.front();
    if (surCaractere) {
        surCaractere(c);
    }
    if (c == 0 || c == '\r' || c == '\n') {
        e->accept(); // discarded, or Enter, which types nothing in a single line
        return;
    }
    QKeyEvent remplace(e->type(), e->key(), e->modifiers(), versUnicode(caractere),
                       e->isAutoRepeat(), static_cast<quint16>(e->count()));
    QLineEdit::keyPressEvent(&remplace);
    e->setAccepted(remplace.isAccepted());
}

TBarreProgression::TBarreProgression(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

void TBarreProgression::avancer(int pas) {
    setValue(std::min(value() + pas, maximum()));
}
