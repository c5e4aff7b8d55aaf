// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "View.h"

#include "Controller.h"
#include "Dialogues.h"
#include "Echelle.h"
#include "Fin.h"
#include "Polices.h"
#include "Textes.h"

#include <new>

namespace {

// At the scale of the desktop's text, as the fonts are: the layout stays the same. The
// window's own controls start where its drawing does, below any title bar it draws.
void placer(QWidget* c, int x, int y, int largeur, int hauteur) {
    const auto* fiche = qobject_cast<const TFiche*>(c->parentWidget());
    const QPoint origine = fiche != nullptr ? fiche->origineDuDessin() : QPoint();
    c->setGeometry(origine.x() + aLEchelle(x), origine.y() + aLEchelle(y), aLEchelle(largeur),
                   aLEchelle(hauteur));
}

TEtiquette* valeur(QWidget* parent, const QColor& couleur, const char* description) {
    auto* l = new TEtiquette(parent);
    l->fixerTeinte(couleur);
    // The value stays the label's accessible name; its caption describes it.
    l->setAccessibleDescription(QString::fromLatin1(description));
    return l;
}

void disposerValeur(TEtiquette* l) {
    placer(l, 67, 8, 16, 30);
    l->setFont(police(QStringLiteral("Fixedsys"), 32));
    l->fixerTailleAuto(true);
}

void disposerLegende(TEtiquette* l, int largeur) {
    placer(l, 8, 16, largeur, 20);
    QFont f = police(QStringLiteral("MS Sans Serif"), 15);
    f.setUnderline(true);
    l->setFont(f);
}

} // namespace

Tecran::Tecran() : TFiche(541, 345) {
    ecran = this; // the handlers below reach the window through it, FormCreate first
    fixerTitre("Tarvello");
    placerSurLEcran(455, 40);

    GroupBox1 = new TGroupe(this, " Jeu ");
    // Created in tab order: the entry first, so that it has the focus at start.
    E_motUtil = new TSaisie(GroupBox1);
    E_motUtil->setFrame(true);
    E_motUtil->setAccessibleName(QStringLiteral("Votre mot"));
    B_commencer = new TBouton(GroupBox1, "Commencer");
    B_charger = new TBouton(GroupBox1, "Nouveau jeu");
    B_verifier = new TBouton(GroupBox1, "Verifier");
    Panel1 = new TPanneau(GroupBox1);
    // Keys of twenty letters and more, which the dictionary holds, are broken over two
    // lines rather than cut off at both ends.
    L_lettresFournies = new TEtiquetteAjustee(Panel1);
    L_lettresFournies->setAlignment(Qt::AlignCenter);
    L_lettresFournies->setWordWrap(true);
    L_lettresFournies->setAccessibleDescription(QStringLiteral("Lettres fournies"));

    GroupBox2 = new TGroupe(this, " Infos ");
    Panel3 = new TPanneau(GroupBox2);
    StaticText1 = new TEtiquette(Panel3, "Score");
    L_Score = valeur(Panel3, Qt::blue, "Score");
    Panel4 = new TPanneau(GroupBox2);
    StaticText2 = new TEtiquette(Panel4, "Essais");
    L_vies = valeur(Panel4, Qt::red, "Essais");
    Panel2 = new TPanneau(GroupBox2);
    L_commentaire = new TEtiquette(Panel2);
    L_commentaire->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    L_commentaire->setWordWrap(true);
    L_commentaire->fixerTypographieFrancaise(true); // "trouvé !" never ends on a lone "!"
    L_commentaire->hide();

    ProgressBar1 = new TBarreProgression(this);
    disposer();

    // A player who listens hears each round without leaving the entry: the new
    // letters, the comment on the check, then the score and the tries that changed.
    A_annonce = new TAnnonce(this);
    L_lettresFournies->faireDire(*A_annonce, Parole::epelee);
    L_commentaire->faireDire(*A_annonce, Parole::quandMontree);
    L_Score->faireDire(*A_annonce, Parole::siChangee);
    L_vies->faireDire(*A_annonce, Parole::siChangee);

    setTabOrder(E_motUtil, B_commencer);
    setTabOrder(B_commencer, B_charger);
    setTabOrder(B_charger, B_verifier);

    connect(B_charger, &QPushButton::clicked, this, [this] { B_chargerClick(); });
    connect(B_commencer, &QPushButton::clicked, this, [this] { B_commencerClick(); });
    connect(B_verifier, &QPushButton::clicked, this, [this] { B_verifierClick(); });
    E_motUtil->surToucheEnfoncee = [this](std::uint16_t& t, Qt::KeyboardModifiers e) {
        E_motUtilKeyDown(t, e);
    };
    E_motUtil->surCaractere = [this](char& c) { E_motUtilKeyPress(c); };
    surDemandeFermeture = [this](bool& peutFermer) { FormCloseQuery(peutFermer); };
    surFermeture = [this] { FormClose(); };

    FormCreate();
}

void Tecran::disposer() {
    setFont(police(QStringLiteral("MS Sans Serif"), 11));
    placer(GroupBox1, 8, 24, 305, 273);
    GroupBox1->setFont(police(QStringLiteral("MS Sans Serif"), 19));
    placer(E_motUtil, 8, 152, 289, 31);
    E_motUtil->setFont(police(QStringLiteral("Tahoma"), 19));
    placer(B_commencer, 184, 32, 113, 25);
    placer(B_charger, 8, 32, 113, 25);
    placer(B_verifier, 80, 216, 129, 33);
    const QFont boutons = police(QStringLiteral("Lucida Console"), 13);
    for (TBouton* b : {B_commencer, B_charger, B_verifier}) {
        b->setFont(boutons);
    }
    placer(Panel1, 8, 88, 289, 49);
    placer(L_lettresFournies, 1, 1, 287, 47);
    QFont lettres = police(QStringLiteral("Arial Black"), 21);
    lettres.setWeight(QFont::Black);
    L_lettresFournies->setFont(lettres);

    placer(GroupBox2, 336, 24, 193, 273);
    GroupBox2->setFont(police(QStringLiteral("MS Sans Serif"), 19));
    placer(Panel3, 8, 40, 177, 49);
    disposerLegende(StaticText1, 40);
    disposerValeur(L_Score);
    placer(Panel4, 8, 120, 177, 49);
    disposerLegende(StaticText2, 45);
    disposerValeur(L_vies);
    placer(Panel2, 8, 200, 177, 49);
    placer(L_commentaire, 1, 1, 175, 47);
    QFont commentaire = police(QStringLiteral("Palatino Linotype"), 16);
    commentaire.setBold(true);
    L_commentaire->setFont(commentaire);

    placer(ProgressBar1, 8, 304, 521, 25);
}

namespace {

// Memory can run out in a load, a draw or a check, when a list is huge: the game says so
// and goes on, its table as it was before the word that failed.
template <typename Action> void sansPerdreLaPartie(Action action) {
    try {
        action();
    } catch (const std::bad_alloc&) {
        afficherMessage(textes::memoireInsuffisante);
    }
}

} // namespace

Tecran::~Tecran() {
    ecran = nullptr;
}

void Tecran::B_chargerClick() {
    sansPerdreLaPartie(chargerDico);
}

void Tecran::B_commencerClick() {
    sansPerdreLaPartie(commencerJeu);
}

void Tecran::FormCreate() {
    initJeu();
}

void Tecran::B_verifierClick() {
    sansPerdreLaPartie(verifierSaisie);
}

void Tecran::E_motUtilKeyDown(std::uint16_t& touche, Qt::KeyboardModifiers) {
    if (touche == TSaisie::toucheEntree) {
        sansPerdreLaPartie(verifierSaisie);
    }
}

// Nothing to save or confirm: the game ends with its window, at once, with a dialog or a
// message box open over it or a list being loaded, and nothing shows after it.
void Tecran::FormClose() {
    finirLeJeu();
}

void Tecran::E_motUtilKeyPress(char& caractere) {
    if (!toucheAutorisee(std::string(1, caractere))) {
        caractere = 0;
    }
}

void Tecran::FormCloseQuery(bool&) {}
