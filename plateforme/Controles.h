// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The controls of a game window, each speaking Windows-1252 text, one a file. Placement,
// fonts, enabled and visible state are those of QWidget.
#pragma once

#include "BarreProgression.h"
#include "Bouton.h"
#include "Etiquette.h"
#include "EtiquetteAjustee.h"
#include "Fiche.h"
#include "Groupe.h"
#include "Panneau.h"
#include "Saisie.h"
