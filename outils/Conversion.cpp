// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Conversion.h"

#include "Texte.h"

#include <QStringDecoder>
#include <algorithm>

namespace {

bool aUnControle(std::string_view ligne) {
    return std::any_of(ligne.cbegin(), ligne.cend(), [](char c) {
        return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F;
    });
}

} // namespace

std::optional<std::string> motDeLaLigne(std::string_view ligne, int minimum, Bilan& bilan) {
    // Stateless: a sequence cut short at the end of the line is an error, not a state
    // kept for a next call that never comes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString mot = utf8(QByteArrayView(ligne.data(), std::ssize(ligne)));
    if (utf8.hasError()) {
        ++bilan.pasUtf8;
        ++bilan.pasDuTexte;
        bilan.controles += aUnControle(ligne) ? 1 : 0;
        return std::nullopt;
    }
    // An e followed by a combining acute is the letter é.
    mot = mot.normalized(QString::NormalizationForm_C);
    if (!std::all_of(mot.cbegin(), mot.cend(), [](QChar c) { return c.isLetter(); })) {
        ++bilan.pasDesLettres;
        bilan.controles += aUnControle(ligne) ? 1 : 0;
        if (std::any_of(mot.cbegin(), mot.cend(), [](QChar c) {
                return c.category() == QChar::Other_Control && c != u'\t';
            })) {
            ++bilan.pasDuTexte;
        }
        if (ligne.find('\r') != std::string_view::npos) {
            ++bilan.retoursSeuls;
        }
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
    // The longest line, and the NUL getline ends it with: a line that fills it and goes
    // on is too long, and is not read any further.
    std::string ligne(longueurMaximale + 1, '\0');
    for (long numero = 1;; ++numero) {
        source.getline(ligne.data(), std::ssize(ligne));
        const bool finie = !source.fail() && !source.eof(); // its line feed read
        const std::streamsize lus = source.gcount() - (finie ? 1 : 0);
        if (!finie && !source.eof()) {
            // Filled without a line feed: the first line's start still says whether the
            // source is text.
            bilan.ligneTropLongue = numero;
        } else if (lus == 0 && source.eof()) {
            return true;
        }
        std::string_view vue(ligne.data(), static_cast<std::size_t>(lus));
        if (numero == 1) {
            if (vue.starts_with("\xFF\xFE") || vue.starts_with("\xFE\xFF") ||
                vue.find('\0') != std::string_view::npos) {
                bilan.utf16 = true;
                bilan.ligneTropLongue = 0;
                return true;
            }
            if (vue.starts_with("\xEF\xBB\xBF")) {
                vue.remove_prefix(3);
            }
        }
        if (bilan.ligneTropLongue != 0) {
            return true;
        }
        if (vue.ends_with('\r')) {
            vue.remove_suffix(1); // CR LF files
        }
        if (!vue.empty()) {
            ++bilan.lues;
            if (std::optional<std::string> mot = motDeLaLigne(vue, minimum, bilan)) {
                if (bilan.ecrits++ > 0) {
                    mot->insert(0, 1, ' ');
                }
                if (!ecrire(*mot)) {
                    return false;
                }
            }
        }
        if (!finie) {
            return true; // a last line without its line feed
        }
    }
}
