// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the word store's own files share of the sort.
#pragma once

#include <string>

// cle becomes the letters of mot in order, as trierLettres would make them.
void trierVers(const std::string& mot, std::string& cle);
