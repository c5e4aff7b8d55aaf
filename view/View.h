// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's one window.
#pragma once

#include "Controles.h"

#include <cstdint>

// Builds and lays out the controls, then ties their signals to handlers that hand the work to the
// game's functions, which find the window through ecran.
class Tecran : public TFiche {
    Q_OBJECT

public:
    Tecran();
    // Clears ecran, which would otherwise dangle.
    ~Tecran() override;

    TBouton* B_charger;
    TBouton* B_commencer;
    TSaisie* E_motUtil;
    TEtiquetteAjustee* L_lettresFournies;
    TGroupe* GroupBox1;
    TGroupe* GroupBox2;
    TBouton* B_verifier;
    TPanneau* Panel1;
    TPanneau* Panel2;
    TPanneau* Panel3;
    TPanneau* Panel4;
    TEtiquette* StaticText1;
    TEtiquette* StaticText2;
    TEtiquette* L_Score;
    TEtiquette* L_vies;
    TEtiquette* L_commentaire;
    TBarreProgression* ProgressBar1;
    TAnnonce* A_annonce; // what a screen reader says of each round

    void B_chargerClick();
    void B_commencerClick();
    void FormCreate();
    void B_verifierClick();
    // Only Enter acts, checking the entry as B_verifier does.
    void E_motUtilKeyDown(std::uint16_t& touche, Qt::KeyboardModifiers etat);
    void FormClose();
    // Puts 0 in place of a character toucheAutorisee turns down.
    void E_motUtilKeyPress(char& caractere);
    void FormCloseQuery(bool& peutFermer);

protected:
    // Needs the controls made first, A_annonce excepted.
    void disposer() override;
};
