// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the game says to the player, in Windows-1252.
#pragma once

#include "PasUneListe.h"

#include <string>
#include <system_error>

namespace textes {

inline constexpr const char* titre = "Tarvello";
inline constexpr const char* extensionIncorrecte = "Extension non correcte";
inline constexpr const char* fichierNonTrouve = "fichier non trouv\xE9";
inline constexpr const char* motsCharges = " mots charg\xE9s.";
inline constexpr const char* ouvertureImpossible = "Impossible d'ouvrir le fichier : ";
inline constexpr const char* lectureImpossible = "Erreur de lecture du fichier : ";
inline constexpr const char* listeSansMot = "La liste ne contient aucun mot.";
inline constexpr const char* listeTropGrande =
    "La liste est trop grande pour la m\xE9moire disponible : aucun mot n'a \xE9t\xE9 charg\xE9.";
inline constexpr const char* listeChargeeEnPartie =
    "La liste est trop grande pour la m\xE9moire disponible : seuls ses %1 premiers mots ont "
    "\xE9t\xE9 charg\xE9s.";
inline constexpr const char* memoireInsuffisante =
    "M\xE9moire insuffisante : la derni\xE8re action n'a pas pu aller jusqu'au bout.";

// Why a file could not be opened, read or written, for the errors a load or the list
// maker can meet; null for the others.
const char* raisonConnue(int erreur);
// What a name that exists is when it is no list.
const char* pasUneListe(PasUneListe quoi);
// The one reason the game and tarvello-liste give for a failure, in lower case, to
// follow a colon, without a full stop: the game's own words where it has them, and
// the system's number for the others.
std::string raison(const std::error_code& cause);
inline constexpr const char* motInconnu = "Ce mot n'existe pas";
inline constexpr const char* jeuTermine = "Ce mot n'existe pas. Vous avez termin\xE9 !";
inline constexpr const char* pasLePlusLong = "Ce n'est pas le plus long mot";
inline constexpr const char* bravo = "Bravo, vous avez trouv\xE9 !";

} // namespace textes
