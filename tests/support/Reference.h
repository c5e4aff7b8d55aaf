// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A plain reckoning of the anagram table, with nothing of the game's code in it, for
// the tests to compare the game's answers with.
#pragma once

#include "Model.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

// The bytes of s in ascending order of their unsigned values.
inline std::string trie(std::string s) {
    std::sort(s.begin(), s.end(), [](char a, char b) {
        return static_cast<unsigned char>(a) < static_cast<unsigned char>(b);
    });
    return s;
}

struct Reference {
    // Every key, with its words in the order they were filed.
    std::unordered_map<std::string, std::vector<std::string>> parCle;
    std::size_t nbMots = 0;

    void ranger(const std::string& mot) {
        parCle[trie(mot)].push_back(mot);
        ++nbMots;
    }
    void ranger(const std::vector<std::string>& mots) {
        for (const std::string& m : mots) {
            ranger(m);
        }
    }

    // The code verifierMot must give for mot, with lettres shown.
    Verdict code(const std::string& mot, const std::string& lettres) const {
        const std::string cle = trie(mot);
        const auto i = parCle.find(cle);
        if (i == parCle.end() ||
            std::find(i->second.begin(), i->second.end(), mot) == i->second.end()) {
            return Verdict::motInconnu;
        }
        return cle == lettres ? Verdict::anagramme : Verdict::motValable;
    }
};
