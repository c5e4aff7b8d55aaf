// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"
#include "DM.h"
#include "Dialogues.h"
#include "Textes.h"
#include "View.h"

// The application comes first, as Qt widgets need it; the module comes last, so it is destroyed
// while its window still exists.
int main(int argc, char** argv) {
    TApplication application(argc, argv);
    application.fixerSurMemoireEpuisee([] { afficherMessage(textes::memoireInsuffisante); });
    Tecran fenetre;
    TDM1 module(fenetre);
    fenetre.show();
    return application.executer();
}
