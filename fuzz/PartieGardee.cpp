// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PartieGardee.h"

#include "Exiger.h"
#include "Textes.h"

#include <QPixmap>
#include <QTest>
#include <cstdio>
#include <initializer_list>

void peindre(Tecran& e) {
    for (QWidget* etiquette : std::initializer_list<QWidget*>{e.L_lettresFournies, e.L_Score,
                                                              e.L_vies, e.L_commentaire}) {
        exiger(etiquette->grab().size() == etiquette->size(), "a label painted whole");
    }
}

// Unshown, the window paints only when asked to: a button pressed repaints the whole
// window at once, which took four fifths of the time of an input.
PartieGardee::PartieGardee()
    : partie(Partie::Fenetre::cachee), bonne(partie.liste(QStringLiteral("liste.txt"), "")),
      vide(partie.liste(QStringLiteral("vide.txt"), "")) {
    Tecran& e = *partie.fenetre;
    for (TEtiquette* l : {e.L_Score, e.L_vies}) {
        places.emplace_back(l, l->geometry());
    }
    // A reset brings back what a game changes, but Qt keeps a little of what it once
    // saw: a label that once held a text wraps it by height for width from then on, a
    // widget once painted is polished. The state to come back to is that of a window
    // played once.
    partie.charger(partie.liste(QStringLiteral("jeu.txt"), "NET TEN"));
    partie.commencer("ENT");
    partie.jouer(QStringLiteral("NET"), "ENT");
    partie.module->Timer_startTimer();
    QTest::keyClick(e.E_motUtil, Qt::Key_E);
    peindre(e);
    remettreANeuf();
    depart.emplace(e);
}

Partie& PartieGardee::commencer(const std::string& liste) {
    remettreANeuf();
    const QString ecart = depart->ecart(*partie.fenetre);
    if (!ecart.isEmpty()) {
        std::fprintf(stderr, "left by an input before: %s\n", qPrintable(ecart));
    }
    exiger(ecart.isEmpty(), "the window as at start");
    if (liste != ecrite) {
        partie.liste(QStringLiteral("liste.txt"), liste);
        ecrite = liste;
    }
    return partie;
}

// What the game's actions change, put back as the window is made. What waits to be
// said to a screen reader is left as it is: only the notification's timer says it,
// and no timer runs here, as nothing turns an event loop.
void PartieGardee::remettreANeuf() {
    Tecran& e = *partie.fenetre;
    partie.module.reset(); // its timers and the dialog's folder, made anew
    partie.module = std::make_unique<TDM1>(e);
    e.FormCreate();
    e.B_verifier->setEnabled(true);
    for (TEtiquette* l :
         {static_cast<TEtiquette*>(e.L_lettresFournies), e.L_Score, e.L_vies, e.L_commentaire}) {
        l->fixerTexte("");
        l->clear(); // an empty text is still a text to Qt, which measures it apart
    }
    e.L_commentaire->hide();
    // The labels sized to their texts, as wide as they were made. A hidden widget
    // hears of its new place when it is next painted: a pixel painted tells them now,
    // so that the state does not depend on whether they had moved.
    for (const auto& [l, place] : places) {
        l->setGeometry(place);
    }
    QPixmap pixel(1, 1);
    e.L_Score->render(&pixel, {}, QRegion(0, 0, 1, 1));
    e.E_motUtil->fixerTexte(""); // which forgets what the entry could undo
    e.ProgressBar1->setValue(0);
    e.fixerTitre(textes::titre);
    if (QWidget* focus = e.focusWidget()) {
        focus->clearFocus();
    }
    partie.boites.fichiers.clear();
    partie.boites.messages.clear();
    partie.boites.dossiers.clear();
}
