// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Model.h"

#include "Hasard.h"

#include <algorithm>
#include <cassert>
#include <charconv>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

Liste* TabListes::nouvelleListe(std::string texte, bool disponible) {
    assert(nbEnregistrements < UINT32_MAX);
    if (nbEnregistrements % parBloc == 0) {
        blocs.push_back(std::make_unique<Liste[]>(parBloc));
    }
    Liste& l = enregistrement(nbEnregistrements++);
    l.texte = std::move(texte);
    l.disponible = disponible;
    return &l;
}

void TabListes::vider() {
    tetes.fill(nullptr);
    for (auto& reperesCase : index) {
        reperesCase.clear();
    }
    blocs.clear();
    nbEnregistrements = 0;
}

std::uint32_t TabListes::empreinte(const std::string& cle) {
    std::uint32_t h = 2166136261u; // FNV-1a
    for (const char c : cle) {
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return h;
}

Liste* TabListes::chercherCle(std::size_t i, const std::string& cle, std::uint32_t e) const {
    for (const Repere& r : index[i]) {
        if (r.empreinte == e) {
            Liste& k = enregistrement(r.numero);
            if (k.texte == cle) {
                return &k;
            }
        }
    }
    return nullptr;
}

Liste* TabListes::ajouterCle(std::size_t i, std::string cle, std::uint32_t e) {
    Liste* dernier = index[i].empty() ? tetes[i] : &enregistrement(index[i].back().numero);
    Liste* k = nouvelleListe(std::move(cle), true);
    dernier->suivant = k;
    index[i].push_back({e, nbEnregistrements - 1});
    return k;
}

void initListes(TabListes& table) {
    table.vider();
    for (Liste*& tete : table.tetes) {
        tete = table.nouvelleListe("0", false);
    }
}

namespace {

void trierParInsertion(std::string& s) {
    auto octet = [](char c) { return static_cast<unsigned char>(c); };
    for (std::size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        std::size_t j = i;
        for (; j > 0 && octet(s[j - 1]) > octet(c); --j) {
            s[j] = s[j - 1];
        }
        s[j] = c;
    }
}

#if defined(__SSE2__)
// Up to 16 bytes: each goes straight to its rank among the others, ties kept in order,
// found with one comparison of the whole word. No branch depends on the letters, where
// an insertion sort mispredicts at every other step.
void trierParRangs(std::string& s) {
    constexpr std::size_t capacite = 16;
    const std::size_t n = s.size();
    assert(n <= capacite);
    // 0xFF beyond the word is never below a byte, and equal ones come after it.
    alignas(16) std::array<unsigned char, capacite> octets;
    octets.fill(0xFF);
    std::copy(s.begin(), s.end(), octets.begin());
    const __m128i mot = _mm_load_si128(reinterpret_cast<const __m128i*>(octets.data()));
    // SSE2 compares signed bytes: flipping the top bit orders them as unsigned.
    const __m128i signe = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i motSigne = _mm_xor_si128(mot, signe);
    const __m128i rangs = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i un = _mm_set1_epi8(1);
    for (std::size_t i = 0; i < n; ++i) {
        const __m128i c = _mm_set1_epi8(static_cast<char>(octets[i]));
        const __m128i inferieurs = _mm_cmpgt_epi8(_mm_xor_si128(c, signe), motSigne);
        const __m128i avant = _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(i)), rangs);
        const __m128i egauxAvant = _mm_and_si128(_mm_cmpeq_epi8(c, mot), avant);
        // Counting the lanes set, without a popcount instruction that SSE2 lacks.
        const __m128i sommes = _mm_sad_epu8(_mm_and_si128(_mm_or_si128(inferieurs, egauxAvant), un),
                                            _mm_setzero_si128());
        const int rang = _mm_cvtsi128_si32(sommes) + _mm_cvtsi128_si32(_mm_srli_si128(sommes, 8));
        s[static_cast<std::size_t>(rang)] = static_cast<char>(octets[i]);
    }
}
#endif

} // namespace

void trierLettres(std::string& s) {
    // Words are short, where comparing beats counting; a list without spaces is one
    // word of megabytes, where counting is linear.
#if defined(__SSE2__)
    if (s.size() <= 16) {
        trierParRangs(s);
        return;
    }
#endif
    if (s.size() <= 64) {
        trierParInsertion(s);
        return;
    }
    std::array<std::size_t, 256> effectifs{};
    for (const char c : s) {
        ++effectifs[static_cast<unsigned char>(c)];
    }
    auto suite = s.begin();
    for (std::size_t octet = 0; octet < effectifs.size(); ++octet) {
        suite = std::fill_n(suite, effectifs[octet], static_cast<char>(octet));
    }
}

std::uint16_t hacher(const std::string& s) {
    // Only the length taken as a 16-bit count is hashed, so of a string of 65536 bytes
    // or more only the first (length mod 65536) bytes count.
    const std::size_t longueur = s.size() % 65536;
    // Taking the remainder once every eight bytes gives the same hash as at every
    // byte, since h stays below 2^57, and spares seven divisions out of eight.
    std::uint64_t h = 0;
    for (std::size_t i = 0; i < longueur; ++i) {
        h = h * 32 + static_cast<unsigned char>(s[i]);
        if (i % 8 == 7) {
            h %= 65535;
        }
    }
    return static_cast<std::uint16_t>(h % 65535);
}

std::uint16_t numeroCase(const std::string& s) {
    return static_cast<std::uint16_t>(hacher(s) % nbCases + 1);
}

int compteCles(const Liste& tete) {
    int n = 0;
    const std::string& t = tete.texte;
    std::from_chars(t.data(), t.data() + t.size(), n);
    return n;
}

namespace {

void ecrireCompte(Liste& tete, int n) {
    std::array<char, 16> chiffres;
    const auto fin = std::to_chars(chiffres.data(), chiffres.data() + chiffres.size(), n).ptr;
    tete.texte.assign(chiffres.data(), fin);
}

} // namespace

void ajouterMot(std::string cle, std::string mot, int numero, TabListes& table) {
    assert(numero >= 0 && numero <= nbCases);
    const auto i = static_cast<std::size_t>(numero);
    Liste* w = table.nouvelleListe(std::move(mot), false);
    const std::uint32_t e = TabListes::empreinte(cle);
    Liste* p = table.chercherCle(i, cle, e);
    if (p == nullptr) {
        table.ajouterCle(i, std::move(cle), e)->mots = w;
        ecrireCompte(*table.tetes[i], static_cast<int>(table.nbCles(i)));
        return;
    }
    // The first word of a key keeps the last one in its otherwise unused suivant, so
    // that a list repeating one word a million times does not walk a million words
    // for each of them.
    Liste* premier = p->mots;
    Liste* dernier = premier->suivant != nullptr ? premier->suivant : premier;
    dernier->mots = w;
    premier->suivant = w;
}

void rangerMot(const std::string& mot, TabListes& table) {
    std::string cle = mot;
    trierLettres(cle);
    const int numero = numeroCase(cle);
    ajouterMot(std::move(cle), mot, numero, table);
}

namespace {

// When the scan finds no bucket to take, the draw is made among the keys not yet
// drawn, or among all keys once every one has been drawn, so that small lists,
// whose buckets mostly hold a single key, stay playable.
bool tirerParmiToutes(TabListes& table, std::string& lettres) {
    int total = 0;
    int libres = 0;
    for (std::size_t i = 0; i < TabListes::taille; ++i) {
        for (const Liste* k = table[i]->suivant; k != nullptr; k = k->suivant) {
            ++total;
            libres += k->disponible ? 1 : 0;
        }
    }
    if (total == 0) {
        lettres.clear();
        return false;
    }
    const bool parmiLibres = libres > 0;
    int rang = hasard().tirage(parmiLibres ? libres : total);
    for (std::size_t i = 0; i < TabListes::taille; ++i) {
        for (Liste* k = table[i]->suivant; k != nullptr; k = k->suivant) {
            if (parmiLibres && !k->disponible) {
                continue;
            }
            if (rang-- == 0) {
                k->disponible = false;
                lettres = k->texte;
                return true;
            }
        }
    }
    assert(false && "the rank drawn lies within the keys counted");
    return false;
}

} // namespace

bool tirerLettres(int debut, TabListes& table, std::string& lettres) {
    assert(debut >= 0 && debut < nbCases);
    std::size_t i = static_cast<std::size_t>(debut);
    // The index counts a bucket's keys as its head does, without reading the text:
    // on a small list the scan passes thousands of empty buckets.
    auto compte = [&table](std::size_t j) { return static_cast<int>(table.nbCles(j)); };
    int n = compte(i);
    // A bucket reached by the scan is taken only when a draw over its count is
    // not zero: a bucket with a single key is never taken this way.
    while (n == 0) {
        if (++i >= TabListes::taille) {
            return tirerParmiToutes(table, lettres);
        }
        n = hasard().tirage(compte(i));
    }
    // Walking from the head, which is never available, always reaches its first key.
    Liste* p = table[i]->suivant;
    for (int k = 1; p->suivant != nullptr && k < n && !p->disponible; ++k) {
        p = p->suivant;
    }
    p->disponible = false;
    lettres = p->texte;
    return true;
}

int verifierMot(const std::string& mot, const std::string& cle, int caseMot, int caseLettres,
                const std::string& lettres, const TabListes& table) {
    // Equal buckets alone do not make an anagram: two keys may share a bucket.
    const bool lePlusLong = caseMot == caseLettres && cle == lettres;
    const Liste* p =
        table.chercherCle(static_cast<std::size_t>(caseMot), cle, TabListes::empreinte(cle));
    if (p == nullptr) {
        return codeMotInconnu;
    }
    for (const Liste* w = p->mots; w != nullptr; w = w->mots) {
        if (w->texte == mot) {
            return lePlusLong ? codeAnagramme : codeMotValable;
        }
    }
    return codeMotInconnu;
}
