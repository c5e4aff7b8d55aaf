// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The file a list is made from, read as a stream that remembers why a read failed:
// std::ifstream tells only that it did.
#pragma once

#include "Lecteur.h"

#include <array>
#include <filesystem>
#include <memory>
#include <streambuf>

class Source : public std::streambuf {
public:
    Source() = default;
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    // False, with the reason in erreur(), when chemin cannot be opened for reading or
    // is a folder (EISDIR), which reads as nothing at all.
    bool ouvrir(const std::filesystem::path& chemin);
    // The errno of the open or the read that failed; 0 while none has.
    int erreur() const { return derniereErreur; }

protected:
    int_type underflow() override;

private:
    std::unique_ptr<SourceOctets> lecteur;
    int derniereErreur = 0;
    std::array<char, 1 << 16> bloc{};
};
