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

bool convertir(std::istream& source, QIODevice& destination, int minimum, Bilan& bilan) {
    std::string ligne;
    while (std::getline(source, ligne)) {
        if (!ligne.empty() && ligne.back() == '\r') {
            ligne.pop_back(); // CR LF files
        }
        if (ligne.empty()) {
            continue;
        }
        if (std::optional<std::string> mot = motDeLaLigne(ligne, minimum, bilan)) {
            if (bilan.ecrits++ > 0) {
                mot->insert(0, 1, ' ');
            }
            if (destination.write(mot->data(), std::ssize(*mot)) != std::ssize(*mot)) {
                return false;
            }
        }
    }
    return true;
}
