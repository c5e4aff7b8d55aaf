// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game control: the state of a game and what the window's buttons and entry do.
#pragma once

#include "Model.h"

#include <string>

class Tecran;
class TDM1;

// The window and the data module the game drives. They are defined here, not with
// the view, so that the game control links without the window's code: it uses only
// their controls, which belong to the toolkit layer.
extern Tecran* ecran;
extern TDM1* DM1;

extern TabListes dico;
extern int vies;
extern int score;

void initJeu();
void chargerDico();
void commencerJeu();
void verifierSaisie();
void afficherResultat(Verdict code);
void nouvellesLettres();
void finJeu();
bool toucheAutorisee(const std::string& caractere);
