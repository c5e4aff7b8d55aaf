// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Conversion.h"

#include "Texte.h"

#include <QStringDecoder>
#include <algorithm>

std::optional<std::string> motDeLaLigne(std::string_view ligne, int minimum, Bilan& bilan) {
    // Stateless: a sequence cut short at the end of the line is an error, not a state
    // kept for a next call that never comes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString mot = utf8(QByteArrayView(ligne.data(), std::ssize(ligne)));
    if (utf8.hasError()) {
        ++bilan.pasUtf8;
        return std::nullopt;
    }
    // An e followed by a combining acute is the letter é.
    mot = mot.normalized(QString::NormalizationForm_C);
    if (!std::all_of(mot.cbegin(), mot.cend(), [](QChar c) { return c.isLetter(); })) {
        ++bilan.pasDesLettres;
        return std::nullopt;
    }
    std::optional<std::string> octets = versOctetsExacts(mot);
    if (!octets) {
        ++bilan.horsDuCode;
        return std::nullopt;
    }
    if (std::ssize(*octets) < minimum) {
        ++bilan.tropCourts;
        return std::nullopt;
    }
    std::transform(octets->begin(), octets->end(), octets->begin(), majuscule);
    return octets;
}

bool convertir(std::istream& source, const std::function<bool(std::string_view)>& ecrire,
               int minimum, Bilan& bilan) {
    std::string ligne;
    for (bool premiere = true; std::getline(source, ligne); premiere = false) {
        if (premiere) {
            if (ligne.starts_with("\xFF\xFE") || ligne.starts_with("\xFE\xFF") ||
                ligne.find('\0') != std::string::npos) {
                bilan.utf16 = true;
                return true;
            }
            if (ligne.starts_with("\xEF\xBB\xBF")) {
                ligne.erase(0, 3);
            }
        }
        if (!ligne.empty() && ligne.back() == '\r') {
            ligne.pop_back(); // CR LF files
        }
        if (ligne.empty()) {
            continue;
        }
        ++bilan.lues;
        if (std::optional<std::string> mot = motDeLaLigne(ligne, minimum, bilan)) {
            if (bilan.ecrits++ > 0) {
                mot->insert(0, 1, ' ');
            }
            if (!ecrire(*mot)) {
                return false;
            }
        }
    }
    return true;
}
