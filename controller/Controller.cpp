// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Controller.h"

#include "DM.h"
#include "Fin.h"
#include "Hasard.h"
#include "Lecteur.h"
#include "Memoire.h"
#include "Texte.h"
#include "Textes.h"
#include "View.h"

#include <algorithm>

Tecran* ecran = nullptr;
TDM1* DM1 = nullptr;

TabListes dico;
int vies = 0;
int score = 0;

void initJeu() {
    ecran->B_commencer->setEnabled(false);
    initListes(dico);
    vies = 3;
    score = 0;
}

namespace {

bool finitPar(const std::string& texte, const std::string& fin) {
    return texte.size() >= fin.size() &&
           texte.compare(texte.size() - fin.size(), fin.size(), fin) == 0;
}

std::string messageEchec(const ResultatLecture& r) {
    const char* quoi =
        r.echec == Echec::ouverture ? textes::ouvertureImpossible : textes::lectureImpossible;
    return quoi + textes::raison(r.cause) + '.';
}

std::string messageTropGrand(std::int64_t compte) {
    if (compte == 0) {
        return textes::listeTropGrande;
    }
    std::string texte = textes::listeChargeeEnPartie;
    texte.replace(texte.find("%1"), 2, std::to_string(compte));
    return texte;
}

// Draws letters from a random bucket and shows them; says so when there is nothing to draw.
void montrerLettresTirees() {
    std::string lettres;
    const bool tirees = tirerLettres(hasard().tirage(nbCases), dico, lettres);
    // Moved, not copied: the letters of a list without spaces can weigh a gigabyte.
    ecran->L_lettresFournies->fixerTexte(std::move(lettres));
    if (!tirees) {
        afficherMessage(textes::listeSansMot);
    }
}

// Thrown from the load when the window closed during it.
struct ChargementInterrompu {};

} // namespace

void chargerDico() {
    TDialogueOuvrir& dialogue = *DM1->opendia;
    dialogue.executer();
    if (jeuFini()) { // the window closed over the dialog
        return;
    }
    ecran->B_commencer->setEnabled(true);
    ecran->B_verifier->setEnabled(true);
    if (!finitPar(dialogue.nomFichier(), ".txt")) {
        afficherMessage(textes::extensionIncorrecte);
        ecran->B_commencer->setEnabled(false);
        return;
    }
    TBarreProgression& barre = *ecran->ProgressBar1;
    // The budget keeps a list from taking the memory the game and the system need. A
    // list of a gigabyte takes many seconds: the window sees a close meanwhile, and the
    // load stops there, with nothing to save.
    ResultatLecture r;
    try {
        TacheLongue tache;
        r = chargerFichier(
            dialogue.chemin(), dico,
            [&] {
                barre.avancer(10);
                if (tache.aInterrompre()) {
                    throw ChargementInterrompu{};
                }
            },
            budgetDeChargement());
    } catch (const ChargementInterrompu&) {
        return;
    }
    switch (r.echec) {
    case Echec::aucun: break;
    case Echec::absent: afficherMessage(textes::fichierNonTrouve); break;
    case Echec::tropGrand: afficherMessage(messageTropGrand(r.compte)); break;
    case Echec::ouverture:
    case Echec::lecture: afficherMessage(messageEchec(r)); return;
    }
    const std::int64_t compte = r.compte;
    ecran->fixerTitre(textes::titre + std::string(" - ") + std::to_string(compte) +
                      textes::motsCharges);
    ecran->ProgressBar1->setValue(0);
    ecran->B_commencer->setEnabled(true);
}

void commencerJeu() {
    ecran->E_motUtil->setFocus();
    score = 0;
    vies = 3;
    ecran->L_Score->fixerTexte("0");
    ecran->L_vies->fixerTexte("3");
    montrerLettresTirees();
}

void verifierSaisie() {
    if (!ecran->B_verifier->isEnabled()) {
        return;
    }
    const std::string& lettres = ecran->L_lettresFournies->texte();
    const std::string mot = ecran->E_motUtil->texte();
    std::string cle = mot;
    trierLettres(cle);
    afficherResultat(verifierMot(mot, cle, numeroCase(cle), numeroCase(lettres), lettres, dico));
}

void afficherResultat(Verdict code) {
    DM1->Timer_start->fixerActif(true);
    DM1->Timer_stop->fixerActif(true);
    TEtiquette& commentaire = *ecran->L_commentaire;
    if (code == Verdict::motInconnu) {
        commentaire.fixerTexte(textes::motInconnu);
        // At no tries left, a new load lets checks go on; a wrong word then ends the
        // game again instead of counting below zero.
        vies = std::max(vies - 1, 0);
        ecran->L_vies->fixerTexte(std::to_string(vies));
        nouvellesLettres();
        if (vies == 0) {
            commentaire.fixerTexte(textes::jeuTermine);
            finJeu();
        }
    } else {
        const bool anagramme = code == Verdict::anagramme;
        commentaire.fixerTexte(anagramme ? textes::bravo : textes::pasLePlusLong);
        score += anagramme ? 3 : 1;
        ecran->L_Score->fixerTexte(std::to_string(score));
        nouvellesLettres();
    }
}

void nouvellesLettres() {
    montrerLettresTirees();
    ecran->E_motUtil->fixerTexte("");
}

void finJeu() {
    ecran->B_commencer->setEnabled(false);
    ecran->B_verifier->setEnabled(false);
}

bool toucheAutorisee(const std::string& caractere) {
    if (caractere == "\r" || caractere == "\b") {
        return true;
    }
    const std::string& lettres = ecran->L_lettresFournies->texte();
    if (lettres.empty() || caractere.size() != 1) {
        return false;
    }
    // Upper-cased as the entry will put it: a French keyboard types é, è, à and ç with
    // keys of their own, and the letters shown are capitals.
    return lettres.find(majuscule(caractere.front())) != std::string::npos;
}
