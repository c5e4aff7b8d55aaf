// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Controles.h"

#include "Couleurs.h"
#include "Echelle.h"
#include "Texte.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMoveEvent>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QTextLayout>
#include <QValidator>
#include <algorithm>
#include <utility>

namespace {

// A plain QWidget window reads as a filler to a screen reader, which looks for the
// frame of an application's window.
QAccessibleInterface* accessibleDeLaFiche(const QString& classe, QObject* objet) {
    if (classe == QLatin1String("TFiche") && objet != nullptr && objet->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(objet), QAccessible::Window);
    }
    return nullptr;
}

} // namespace

TFiche::TFiche(int largeur, int hauteur) {
    static const bool installee = [] {
        QAccessible::installFactory(accessibleDeLaFiche);
        return true;
    }();
    (void)installee;
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(aLEchelle(largeur), aLEchelle(hauteur));
    finDeLAttente.setSingleShot(true);
    finDeLAttente.setInterval(3000);
    connect(&finDeLAttente, &QTimer::timeout, this, [this] { cadreAttendu = false; });
}

void TFiche::fixerTitre(const std::string& titre) {
    setWindowTitle(versUnicode(titre));
}

void TFiche::placerSurLEcran(int x, int y) {
    placeVoulue = QPoint(aLEchelle(x), aLEchelle(y));
    ajusterALEcran();
}

void TFiche::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!e->spontaneous()) {
        ajusterALEcran();
        cadreAttendu = true;
        finDeLAttente.start();
    }
}

void TFiche::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    // The window manager has framed the window: on a small screen, the frame may now
    // reach past an edge that the window alone did not.
    if (cadreAttendu && frameGeometry().size() != size()) {
        cadreAttendu = false;
        ajusterALEcran();
    }
}

void TFiche::closeEvent(QCloseEvent* e) {
    bool peutFermer = true;
    if (surDemandeFermeture) {
        surDemandeFermeture(peutFermer);
    }
    if (!peutFermer) {
        e->ignore();
        return;
    }
    if (surFermeture) {
        surFermeture();
    }
    e->accept();
}

void TFiche::ajusterALEcran() {
    const QScreen* ecran = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const QRect voulue(placeVoulue, frameGeometry().size());
    move(ecran != nullptr ? placeDansLEcran(voulue, ecran->availableGeometry()) : placeVoulue);
}

QPoint placeDansLEcran(const QRect& voulue, const QRect& disponible) {
    auto axe = [](int debut, int longueur, int debutZone, int longueurZone) {
        return std::max(debutZone, std::min(debut, debutZone + longueurZone - longueur));
    };
    return {axe(voulue.x(), voulue.width(), disponible.x(), disponible.width()),
            axe(voulue.y(), voulue.height(), disponible.y(), disponible.height())};
}

TGroupe::TGroupe(QWidget* parent, const std::string& titre)
    : QGroupBox(versUnicode(titre), parent) {
    // The spaces that set the title off from the frame are not to be read out.
    setAccessibleName(title().trimmed());
}

TPanneau::TPanneau(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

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

TEtiquetteAjustee::TEtiquetteAjustee(QWidget* parent) : TEtiquette(parent) {}

void TEtiquetteAjustee::mettreEnPage() const {
    if (miseEnPageFaite) {
        return;
    }
    miseEnPageFaite = true;
    const QRectF zone = contentsRect().adjusted(marge, marge, -marge, -marge);
    const QString t = text();
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAnywhere);
    police = font();
    const int tailleDeBase =
        police.pixelSize() > 0 ? police.pixelSize() : QFontInfo(police).pixelSize();
    for (int taille = tailleDeBase;; --taille) {
        police.setPixelSize(taille);
        QTextLayout miseEnPage(t, police);
        miseEnPage.setTextOption(option);
        miseEnPage.beginLayout();
        QList<QTextLine> faites;
        qreal hauteur = 0;
        for (QTextLine ligne = miseEnPage.createLine(); ligne.isValid();
             ligne = miseEnPage.createLine()) {
            ligne.setLineWidth(zone.width());
            hauteur += ligne.height();
            faites.append(ligne);
        }
        miseEnPage.endLayout();
        if (hauteur <= zone.height() || taille <= plusPetiteTaille) {
            rectangles.clear();
            textes.clear();
            qreal y = zone.top() + std::max<qreal>(0, (zone.height() - hauteur) / 2);
            for (const QTextLine& ligne : faites) {
                const qreal largeur = ligne.naturalTextWidth();
                rectangles.append(
                    QRectF(zone.left() + (zone.width() - largeur) / 2, y, largeur, ligne.height()));
                textes.append(t.mid(ligne.textStart(), ligne.textLength()));
                y += ligne.height();
            }
            return;
        }
    }
}

void TEtiquetteAjustee::aRefaire() {
    miseEnPageFaite = false;
    update();
}

void TEtiquetteAjustee::paintEvent(QPaintEvent*) {
    mettreEnPage();
    QPainter peintre(this);
    peintre.setClipRect(contentsRect()); // giant words only: any key of 60 letters fits
    peintre.setFont(police);
    peintre.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    for (qsizetype i = 0; i < rectangles.size(); ++i) {
        peintre.drawText(rectangles[i], Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         textes[i]);
    }
}

void TEtiquetteAjustee::texteChange() {
    aRefaire();
}

void TEtiquetteAjustee::resizeEvent(QResizeEvent* e) {
    TEtiquette::resizeEvent(e);
    aRefaire();
}

void TEtiquetteAjustee::changeEvent(QEvent* e) {
    TEtiquette::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        aRefaire();
    }
}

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

TBarreProgression::TBarreProgression(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

void TBarreProgression::avancer(int pas) {
    setValue(std::min(value() + pas, maximum()));
}

#include "Controles.moc"
