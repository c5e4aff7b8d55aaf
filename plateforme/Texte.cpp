// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Texte.h"

#include <QHash>
#include <QStringDecoder>
#include <array>

namespace {

// Converts between Windows-1252 bytes and QString through a pair of tables, and changes case
// directly on the bytes. The three conversions to bytes differ in what they do with a character
// outside the page: versOctets writes '?', versOctetsExacts gives up on the whole text, and
// versOctetsRepresentables drops it. The remaining functions prepare a QString, by removing
// invisible characters or by holding punctuation to the word before it.
struct Tables {
    std::array<char16_t, 256> unicode{};
    QHash<char16_t, char> octet;

    Tables() {
        QStringDecoder decodeur("windows-1252");
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            const QString u = decodeur(QByteArrayView(&c, 1));
            unicode[static_cast<std::size_t>(b)] = u.isEmpty() ? u'?' : u.front().unicode();
            octet.insert(unicode[static_cast<std::size_t>(b)], c);
        }
    }
};

const Tables& tables() {
    // Built on the first call and only read afterwards, so the references callers take to its
    // members stay valid.
    static const Tables t;
    return t;
}

} // namespace

QString versUnicode(const std::string& octets) {
    const auto& unicode = tables().unicode;
    // One byte gives exactly one UTF-16 unit, so the loop fills the whole uninitialized buffer.
    QString texte(static_cast<qsizetype>(octets.size()), Qt::Uninitialized);
    QChar* sortie = texte.data();
    for (const char c : octets) {
        *sortie++ = QChar(unicode[static_cast<unsigned char>(c)]);
    }
    return texte;
}

std::string versOctets(const QString& texte) {
    const auto& octet = tables().octet;
    std::string octets;
    octets.reserve(static_cast<std::size_t>(texte.size()));
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        // The high half kept in c is then looked up, not found, and written as '?': "A", an emoji
        // and "B" give "A?B". A lone surrogate also gives one '?'.
        if (c.isHighSurrogate() && i + 1 < texte.size() && texte[i + 1].isLowSurrogate()) {
            ++i; // one character outside the code page, one '?'
        }
        octets += octet.value(c.unicode(), '?');
    }
    return octets;
}

// An empty text gives an empty string, not nullopt. Nothing is composed here, so "e" followed by a
// combining accent fails where a single é succeeds.
std::optional<std::string> versOctetsExacts(const QString& texte) {
    const auto& octet = tables().octet;
    std::string octets;
    octets.reserve(static_cast<std::size_t>(texte.size()));
    for (const QChar c : texte) {
        const auto trouve = octet.constFind(c.unicode());
        if (trouve == octet.cend()) {
            return std::nullopt; // surrogates included: nothing outside the BMP is in the page
        }
        octets += *trouve;
    }
    return octets;
}

std::string versOctetsRepresentables(const QString& texte) {
    const auto& octet = tables().octet;
    // Composed first so that "e" followed by U+0301 becomes é, byte 0xE9; otherwise the accent
    // would be dropped and a bare "e" kept.
    const QString compose = texte.normalized(QString::NormalizationForm_C);
    std::string octets;
    octets.reserve(static_cast<std::size_t>(compose.size()));
    for (const QChar c : compose) {
        // Surrogates are never found: nothing outside the BMP is in the page.
        const auto trouve = octet.constFind(c.unicode());
        if (trouve != octet.cend()) {
            octets += *trouve;
        }
    }
    return octets;
}

QString sansInvisibles(const QString& texte) {
    QString visibles;
    visibles.reserve(texte.size());
    for (const QChar c : texte) {
        const QChar::Category categorie = c.category();
        // Control covers tabs and line ends, Format covers soft hyphens and zero-width spaces.
        // Ordinary and no-break spaces belong to neither and stay.
        if (categorie != QChar::Other_Control && categorie != QChar::Other_Format) {
            visibles += c;
        }
    }
    return visibles;
}

QString sansCoupureAvantLaPonctuation(QString texte) {
    for (qsizetype i = 0; i + 1 < texte.size(); ++i) {
        if (texte[i] == u' ' && QStringView(u"!?:;").contains(texte[i + 1])) {
            texte[i] = QChar(0x00A0);
        }
    }
    return texte;
}

namespace {

// The letters whose two cases Windows-1252 keeps apart from its two blocks of 32:
// small, then capital.
struct DeuxCasses {
    unsigned char petite;
    unsigned char grande;
};
constexpr DeuxCasses horsDesBlocs[] = {
    {0x9A, 0x8A}, // š Š
    {0x9C, 0x8C}, // œ Œ
    {0x9E, 0x8E}, // ž Ž
    {0xFF, 0x9F}, // ÿ Ÿ
};

} // namespace

char majuscule(char c) {
    const auto b = static_cast<unsigned char>(c);
    // Capitals lie 0x20 below: é 0xE9 becomes É 0xC9. 0xF7 is the division sign, which would turn
    // into the multiplication sign; ß, 0xDF, lies under the range and stays as it is.
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) {
        return static_cast<char>(b - 0x20);
    }
    for (const DeuxCasses& l : horsDesBlocs) {
        if (b == l.petite) {
            return static_cast<char>(l.grande);
        }
    }
    return c;
}

char minuscule(char c) {
    const auto b = static_cast<unsigned char>(c);
    // The same blocks the other way: the multiplication sign 0xD7 is left out, and the range stops
    // at 0xDE so that ß is not moved to 0xFF, which is ÿ.
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) {
        return static_cast<char>(b + 0x20);
    }
    for (const DeuxCasses& l : horsDesBlocs) {
        if (b == l.grande) {
            return static_cast<char>(l.petite);
        }
    }
    return c;
}
