// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real window and data module, offscreen, with scripted dialogs and draws and a
// folder of word lists that the test writes.
#pragma once

#include "BoitesScriptees.h"
#include "Controller.h"
#include "DM.h"
#include "HasardScripte.h"
#include "Texte.h"
#include "View.h"

#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <memory>

// The captions before any load, and after one of n words.
inline const QString titreInitial = QStringLiteral("Tarvello");
inline QString charges(int n) {
    return QStringLiteral("Tarvello - %1 mots chargés.").arg(n);
}

// The key record of the game's table holding cle, found along its bucket's chain, or
// null when cle is no key of the table.
inline const Liste* cleDuDico(const std::string& cle) {
    const Liste* k = dico[numeroCase(cle)]->suivant;
    while (k != nullptr && k->texte != cle) {
        k = k->suivant;
    }
    return k;
}

class Partie {
public:
    // A game whose window is not shown, and so never painted on its own.
    enum class Fenetre { montree, cachee };

    explicit Partie(Fenetre f = Fenetre::montree)
        : fenetre(std::make_unique<Tecran>()), module(std::make_unique<TDM1>(*fenetre)) {
        if (f == Fenetre::cachee) {
            prete = true;
            return;
        }
        fenetre->show();
        fenetre->activateWindow();
        prete = QTest::qWaitForWindowActive(fenetre.get());
    }

    QString liste(const QString& nom, const std::string& octets) {
        const QString chemin = dossier.filePath(nom);
        std::ofstream(chemin.toStdString(), std::ios::binary) << octets;
        return chemin;
    }

    // Loads a list through the "Nouveau jeu" button.
    void charger(const QString& chemin) {
        boites.fichiers.append(chemin);
        QTest::mouseClick(fenetre->B_charger, Qt::LeftButton);
    }

    // Starts a game whose first letters are drawn from the bucket of lettres.
    void commencer(const std::string& lettres) {
        hasard.prevoir({numeroCase(lettres)});
        QTest::mouseClick(fenetre->B_commencer, Qt::LeftButton);
    }

    // Types mot and presses Enter; the next letters are drawn from the bucket of suivantes.
    void jouer(const QString& mot, const std::string& suivantes) {
        hasard.prevoir({numeroCase(suivantes)});
        fenetre->E_motUtil->setText(mot);
        QTest::keyClick(fenetre->E_motUtil, Qt::Key_Return);
    }

    QString lettres() const { return fenetre->L_lettresFournies->text(); }
    // As the game words it; the label draws its spaces before "!" unbreakable.
    QString commentaire() const { return versUnicode(fenetre->L_commentaire->texte()); }

    BoitesScriptees boites;
    HasardScripte hasard;
    QTemporaryDir dossier;
    std::unique_ptr<Tecran> fenetre;
    std::unique_ptr<TDM1> module;
    bool prete = false;
};
