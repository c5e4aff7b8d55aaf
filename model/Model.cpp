// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Model.h"

#include "Hasard.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <charconv>
#include <cstring>
#include <new>
#include <random>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t tailleInitialeIndex = 4096;

} // namespace

void TabListes::reserver(std::size_t n) {
    if (n > UINT32_MAX - nbEnregistrements) {
        throw std::bad_alloc(); // record numbers are 32 bits
    }
    while (blocs.size() * parBloc < nbEnregistrements + n) {
        blocs.reserve(blocs.size() + 1);
        blocs.push_back(std::make_unique<Liste[]>(parBloc));
        octets += parBloc * sizeof(Liste);
    }
    // At most three slots in four taken, so that a probe ends soon on an empty one.
    if (4 * (nbIndexees + 1) > 3 * index.size()) {
        agrandirIndex(std::max(tailleInitialeIndex, 2 * index.size()));
    }
}

Liste* TabListes::nouvelleListe(std::string texte, bool disponible) {
    reserver(1);
    return creerListe(std::move(texte), disponible);
}

Liste* TabListes::creerListe(std::string texte, bool disponible) {
    assert(nbEnregistrements < blocs.size() * parBloc);
    Liste& l = enregistrement(nbEnregistrements++);
    l.texte = std::move(texte);
    l.disponible = disponible;
    // Texts too long for the string itself live on the heap.
    if (l.texte.capacity() > std::string().capacity()) {
        octets += l.texte.capacity() + 1;
    }
    return &l;
}

void TabListes::vider() {
    octets = 0;
    tetes.fill(nullptr);
    cases.fill({});
    index.clear();
    nbIndexees = 0;
    blocs.clear();
    nbEnregistrements = 0;
}

namespace {

// SipHash-1-3, the keyed hash made for tables that outside input fills: without its
// 128-bit secret no one can tell which keys collide. Words are read in the machine's
// byte order, which only changes which secret-dependent values come out.
class SipHash {
public:
    SipHash(std::uint64_t k0, std::uint64_t k1)
        : v0(k0 ^ 0x736f6d6570736575ULL), v1(k1 ^ 0x646f72616e646f6dULL),
          v2(k0 ^ 0x6c7967656e657261ULL), v3(k1 ^ 0x7465646279746573ULL) {}

    std::uint64_t hacher(const char* octets, std::size_t n) {
        const std::size_t complets = n & ~std::size_t{7};
        for (std::size_t i = 0; i < complets; i += 8) {
            std::uint64_t m;
            std::memcpy(&m, octets + i, sizeof m);
            absorber(m);
        }
        std::uint64_t dernier = static_cast<std::uint64_t>(n) << 56;
        for (std::size_t i = 0; i < (n & 7); ++i) {
            dernier |= static_cast<std::uint64_t>(static_cast<unsigned char>(octets[complets + i]))
                       << (8 * i);
        }
        absorber(dernier);
        v2 ^= 0xFF;
        tour();
        tour();
        tour();
        return v0 ^ v1 ^ v2 ^ v3;
    }

private:
    void absorber(std::uint64_t m) {
        v3 ^= m;
        tour();
        v0 ^= m;
    }
    void tour() {
        v0 += v1;
        v1 = std::rotl(v1, 13) ^ v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16) ^ v2;
        v0 += v3;
        v3 = std::rotl(v3, 21) ^ v0;
        v2 += v1;
        v1 = std::rotl(v1, 17) ^ v2;
        v2 = std::rotl(v2, 32);
    }

    std::uint64_t v0, v1, v2, v3;
};

struct Secret {
    std::uint64_t k0;
    std::uint64_t k1;
};

const Secret& secret() {
    static const Secret s = [] {
        std::random_device source;
        auto mot = [&] { return std::uint64_t{source()} << 32 | source(); };
        return Secret{mot(), mot()};
    }();
    return s;
}

} // namespace

std::uint64_t TabListes::hacherCle(std::size_t i, const std::string& cle) {
    return SipHash(secret().k0 ^ i, secret().k1).hacher(cle.data(), cle.size());
}

const TabListes::Repere* TabListes::trouver(std::size_t i, const std::string& cle,
                                            std::uint64_t h) const {
    if (index.empty()) {
        return nullptr;
    }
    const std::size_t masque = index.size() - 1;
    const auto empreinte = static_cast<std::uint16_t>(h >> 48);
    for (std::size_t position = h & masque;; position = (position + 1) & masque) {
        const Repere& r = index[position];
        if (r.numero == 0) {
            return nullptr;
        }
        if (r.numeroCase == i && r.empreinte == empreinte &&
            enregistrement(r.numero).texte == cle) {
            return &r;
        }
    }
}

void TabListes::indexer(Repere repere, std::uint64_t h) {
    const std::size_t masque = index.size() - 1;
    std::size_t position = h & masque;
    while (index[position].numero != 0) {
        position = (position + 1) & masque;
    }
    repere.empreinte = static_cast<std::uint16_t>(h >> 48);
    index[position] = repere;
}

void TabListes::prevoirCles(std::size_t n) {
    const std::size_t voulue =
        std::max(tailleInitialeIndex, std::bit_ceil((nbIndexees + n) * 4 / 3 + 1));
    if (voulue > index.size()) {
        agrandirIndex(voulue);
    }
}

void TabListes::agrandirIndex(std::size_t taille) {
    std::vector<Repere> ancien(taille);
    octets += (ancien.size() - index.size()) * sizeof(Repere);
    index.swap(ancien);
    // The keys are read again to hash them, in no order memory likes: asking for each
    // a few slots ahead hides most of the wait.
    constexpr std::size_t avance = 16;
    for (std::size_t j = 0; j < ancien.size(); ++j) {
        if (j + avance < ancien.size() && ancien[j + avance].numero != 0) {
            __builtin_prefetch(&enregistrement(ancien[j + avance].numero));
        }
        const Repere& r = ancien[j];
        if (r.numero != 0) {
            indexer(r, hacherCle(r.numeroCase, enregistrement(r.numero).texte));
        }
    }
}

Liste* TabListes::chercherCle(std::size_t i, const std::string& cle) const {
    const Repere* r = trouver(i, cle, hacherCle(i, cle));
    return r == nullptr ? nullptr : &enregistrement(r->numero);
}

Liste* TabListes::ajouterCle(std::size_t i, std::string cle, std::uint64_t h) {
    // ajouterMot has made room for the record and for its slot in the index.
    Liste* k = creerListe(std::move(cle), true);
    EtatCase& etat = cases[i];
    (etat.derniere != nullptr ? etat.derniere : tetes[i])->suivant = k;
    etat.derniere = k;
    ++etat.nbCles;
    indexer({static_cast<std::uint16_t>(i), 0, nbEnregistrements - 1}, h);
    ++nbIndexees;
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
    table.reserver(2); // the word, and its key if it is new
    Liste* w = table.creerListe(std::move(mot), false);
    const std::uint64_t h = TabListes::hacherCle(i, cle);
    const TabListes::Repere* r = table.trouver(i, cle, h);
    if (r == nullptr) {
        table.ajouterCle(i, std::move(cle), h)->mots = w;
        ecrireCompte(*table.tetes[i], static_cast<int>(table.nbCles(i)));
        return;
    }
    Liste* p = &table.enregistrement(r->numero);
    // The first word of a key keeps the last one in its otherwise unused suivant, so
    // that a list repeating one word a million times does not walk a million words
    // for each of them.
    Liste* premier = p->mots;
    Liste* dernier = premier->suivant != nullptr ? premier->suivant : premier;
    dernier->mots = w;
    premier->suivant = w;
}

void rangerMot(const std::string& mot, TabListes& table) {
    rangerMot(std::string(mot), table);
}

void rangerMot(std::string&& mot, TabListes& table) {
    std::string cle = mot;
    trierLettres(cle);
    const int numero = numeroCase(cle);
    ajouterMot(std::move(cle), std::move(mot), numero, table);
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
    const Liste* p = table.chercherCle(static_cast<std::size_t>(caseMot), cle);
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
