// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DM.h"

#include "Controller.h"
#include "View.h"

// Publishes itself through the global DM1 and wires two timers: one shows the window's comment,
// the other hides it and switches both timers off.
TDM1::TDM1(Tecran& fenetre)
    : opendia(std::make_unique<TDialogueOuvrir>(&fenetre)),
      Timer_start(new TMinuterie(this, 1, false)), Timer_stop(new TMinuterie(this, 2000, true)) {
    DM1 = this;
    Timer_start->surTop = [this] { Timer_startTimer(); };
    Timer_stop->surTop = [this] { Timer_stopTimer(); };
}

TDM1::~TDM1() {
    DM1 = nullptr;
}

void TDM1::Timer_startTimer() {
    ecran->L_commentaire->setVisible(true);
}

void TDM1::Timer_stopTimer() {
    // Stopped before the hiding, so that it cannot show the comment again.
    Timer_start->fixerActif(false);
    ecran->L_commentaire->setVisible(false);
    Timer_stop->fixerActif(false);
}
