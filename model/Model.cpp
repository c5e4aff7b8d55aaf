// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Model.h"

#include "Hasard.h"
#include "SipHash.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <charconv>
#include <cstring>
#include <memory>
#include <new>
#include <random>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t tailleInitialeIndex = 4096;

// cle becomes the letters of mot in order, as trierLettres would make them.
void trierVers(const std::string& mot, std::string& cle);

// A count is a few digits, which the string holds without allocating.
void ecrireCompte(Liste& tete, std::uint32_t n) noexcept {
    std::array<char, 16> chiffres;
    const auto fin = std::to_chars(chiffres.data(), chiffres.data() + chiffres.size(), n).ptr;
    tete.texte.assign(chiffres.data(), fin);
}

} // namespace

TabListes::~TabListes() {
    vider();
}

void TabListes::reserver(std::size_t n) {
    if (n > UINT32_MAX - nbEnregistrements) {
        throw std::bad_alloc(); // record numbers are 32 bits
    }
    while (blocs.size() * parBloc < nbEnregistrements + n) {
        blocs.reserve(blocs.size() + 1);
        blocs.emplace_back(Zone::grandePage);
        octets += Zone::grandePage;
    }
    // At most three slots in four taken, so that a probe ends soon on an empty one.
    if (4 * (nbIndexees + 1) > 3 * nbPlaces()) {
        agrandirIndex(std::max(tailleInitialeIndex, 2 * nbPlaces()));
    }
    if (enChargement && nbAttente == attente.taille() / sizeof(CleEnAttente)) {
        Zone plus(std::max(tailleInitialeIndex, 2 * nbAttente) * sizeof(CleEnAttente));
        std::memcpy(plus.donnees(), attente.donnees(), nbAttente * sizeof(CleEnAttente));
        attente = std::move(plus);
    }
}

Liste* TabListes::nouvelleListe(std::string&& texte, bool disponible) {
    reserver(1);
    return creerListe(std::move(texte), disponible);
}

Liste* TabListes::creerListe(std::string&& texte, bool disponible) {
    assert(nbEnregistrements < blocs.size() * parBloc);
    Liste* l = ::new (emplacement(nbEnregistrements))
        Liste{std::move(texte), nullptr, nullptr, disponible};
    ++nbEnregistrements;
    // Texts too long for the string itself live on the heap.
    if (l->texte.capacity() > std::string().capacity()) {
        octets += l->texte.capacity() + 1;
    }
    return l;
}

void TabListes::vider() {
    assert(!enChargement);
    for (std::uint32_t n = 0; n < nbEnregistrements; ++n) {
        std::destroy_at(&enregistrement(n));
    }
    octets = 0;
    cases.fill({});
    index = Zone();
    nbIndexees = 0;
    blocs.clear();
    nbEnregistrements = 0;
}

namespace {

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
    return SipHash13(secret().k0 ^ i, secret().k1).hacher(cle.data(), cle.size());
}

namespace {

// The slot where the search for h starts, among n: the high bits of h scaled to n, so
// that the index need not have a power of two of slots and can be sized to its keys.
std::size_t premierePlace(std::uint64_t h, std::size_t n) {
#if defined(__SIZEOF_INT128__)
    __extension__ typedef unsigned __int128 Produit;
    return static_cast<std::size_t>((static_cast<Produit>(h) * n) >> 64);
#else
    // Where size_t has 32 bits, so has n: the high half of h times n, with what the
    // low half carries into it.
    static_assert(sizeof(std::size_t) <= 4);
    const std::uint64_t haut = (h >> 32) * n;
    const std::uint64_t bas = (h & 0xFFFFFFFF) * n;
    return static_cast<std::size_t>((haut + (bas >> 32)) >> 32);
#endif
}

// Taken from the low bits, which say nothing of the slot.
std::uint16_t empreinteDe(std::uint64_t h) {
    return static_cast<std::uint16_t>(h);
}

} // namespace

bool TabListes::semblable(const Repere& r, std::size_t i, std::uint64_t h) {
    return r.numeroCase == i && r.empreinte == empreinteDe(h);
}

std::size_t TabListes::apres(std::size_t position) const {
    return position + 1 == nbPlaces() ? 0 : position + 1;
}

const TabListes::Repere* TabListes::trouver(std::size_t i, const std::string& cle,
                                            std::uint64_t h) const {
    if (nbPlaces() == 0) {
        return nullptr;
    }
    for (std::size_t position = premierePlace(h, nbPlaces());; position = apres(position)) {
        const Repere& r = places()[position];
        if (r.numero == 0) {
            return nullptr;
        }
        if (semblable(r, i, h) && enregistrement(r.numero).texte == cle) {
            return &r;
        }
    }
}

void TabListes::indexer(Repere repere, std::uint64_t h) {
    std::size_t position = premierePlace(h, nbPlaces());
    while (places()[position].numero != 0) {
        position = apres(position);
    }
    repere.empreinte = empreinteDe(h);
    places()[position] = repere;
}

void TabListes::annoncer(std::size_t i, std::uint64_t h) const {
    __builtin_prefetch(&cases[i]);
    if (nbPlaces() != 0) {
        __builtin_prefetch(&places()[premierePlace(h, nbPlaces())]);
    }
}

const Liste* TabListes::cleProbable(std::size_t i, std::uint64_t h) const {
    if (nbPlaces() == 0) {
        return nullptr;
    }
    const Repere& r = places()[premierePlace(h, nbPlaces())];
    return r.numero != 0 && semblable(r, i, h) ? &enregistrement(r.numero) : nullptr;
}

void TabListes::prevoirCles(std::size_t n) {
    const std::size_t voulue = std::max(tailleInitialeIndex, (nbIndexees + n) * 4 / 3 + 1);
    if (voulue > nbPlaces()) {
        agrandirIndex(voulue);
    }
}

void TabListes::agrandirIndex(std::size_t taille) {
    // Fresh from the system, the slots are all empty already; clearing them anyway
    // takes each page once, for writing, where the first search would map it for
    // reading and the first key fault on it again. Every slot of the pages is used.
    const Zone ancien = std::exchange(index, Zone(taille * sizeof(Repere)));
    std::memset(index.donnees(), 0, index.taille());
    octets += index.taille() - ancien.taille();
    const std::size_t ancienNb = ancien.taille() / sizeof(Repere);
    const auto* anciennes = reinterpret_cast<const Repere*>(ancien.donnees());
    // The keys are read again to hash them, in no order memory likes: asking for each
    // a few slots ahead hides most of the wait.
    constexpr std::size_t avance = 16;
    for (std::size_t j = 0; j < ancienNb; ++j) {
        if (j + avance < ancienNb && anciennes[j + avance].numero != 0) {
            __builtin_prefetch(&enregistrement(anciennes[j + avance].numero));
        }
        const Repere& r = anciennes[j];
        if (r.numero != 0) {
            indexer(r, hacherCle(r.numeroCase, enregistrement(r.numero).texte));
        }
    }
}

Liste* TabListes::chercherCle(std::size_t i, const std::string& cle) const {
    const Repere* r = trouver(i, cle, hacherCle(i, cle));
    return r == nullptr ? nullptr : &enregistrement(r->numero);
}

Liste* TabListes::ajouterCle(std::size_t i, std::string&& cle, std::uint64_t h) {
    // ajouter has made room for the record and for its slot in the index.
    Liste* k = creerListe(std::move(cle), true);
    const std::uint32_t numero = nbEnregistrements - 1;
    indexer({static_cast<std::uint16_t>(i), 0, numero}, h);
    ++nbIndexees;
    EtatCase& etat = cases[i];
    ++etat.nbCles;
    if (enChargement) {
        clesEnAttente()[nbAttente++] = {numero, static_cast<std::uint16_t>(i)};
        return k;
    }
    fin(i).suivant = k;
    etat.derniere = numero;
    ecrireCompte(tete(i), etat.nbCles);
    return k;
}

TabListes::Chargement::Chargement(TabListes& table) : table(table) {
    assert(!table.enChargement);
    table.jonctions.assign(taille, {});
    // As many keys as the index takes before it grows, which prevoirCles sized for
    // the list: their numbers are then kept without growing the room for them, each
    // growth being a copy and fresh pages.
    const std::size_t clesAvantCroissance = 3 * table.nbPlaces() / 4 - table.nbIndexees;
    table.attente = Zone(std::max(tailleInitialeIndex, clesAvantCroissance) * sizeof(CleEnAttente));
    table.enChargement = true;
}

TabListes::Chargement::~Chargement() {
    table.terminerChargement();
}

void TabListes::Chargement::ranger(std::string&& mot) {
    if (nb == profondeur) {
        classerLePremier();
    }
    Attente& a = file[(debut + nb) % profondeur];
    trierVers(mot, a.cle);
    a.mot = std::move(mot);
    enAttente += a.mot.size() + a.cle.size();
    a.numeroCase = numeroCase(a.cle);
    a.h = hacherCle(a.numeroCase, a.cle);
    a.probable = nullptr;
    table.annoncer(a.numeroCase, a.h);
    ++nb;
    // A word of a key already filed reads the key, its first word and its last word,
    // each known only once the one before has come: each is asked for a stage after
    // the one before, so that on a table larger than the caches none is waited for.
    if (nb > ecart) {
        Attente& b = aLAge(ecart);
        b.probable = table.cleProbable(b.numeroCase, b.h);
        if (b.probable != nullptr) {
            __builtin_prefetch(b.probable);
        }
    }
    if (nb > 2 * ecart) {
        if (const Liste* k = aLAge(2 * ecart).probable; k != nullptr) {
            __builtin_prefetch(k->mots);
        }
    }
    if (nb > 3 * ecart) {
        if (const Liste* k = aLAge(3 * ecart).probable;
            k != nullptr && k->mots != nullptr && k->mots->suivant != nullptr) {
            __builtin_prefetch(k->mots->suivant);
        }
    }
}

void TabListes::Chargement::finir() {
    while (nb > 0) {
        classerLePremier();
    }
}

void TabListes::Chargement::classerLePremier() {
    Attente& a = file[debut];
    enAttente -= a.mot.size() + a.cle.size();
    table.ajouter(std::move(a.cle), std::move(a.mot), a.numeroCase, a.h);
    debut = (debut + 1) % profondeur;
    --nb;
}

void TabListes::terminerChargement() noexcept {
    // From the last key back, each new key learns the next one of its bucket, so the
    // records are visited once each, in one sweep through memory.
    for (const CleEnAttente* a = clesEnAttente() + nbAttente; a-- != clesEnAttente();) {
        Liste& k = enregistrement(a->numero);
        Jonction& j = jonctions[a->numeroCase];
        if (j.derniere == 0) {
            j.derniere = a->numero;
        }
        k.suivant = j.premiere;
        j.premiere = &k;
    }
    for (std::size_t i = 0; i < taille; ++i) {
        const Jonction& j = jonctions[i];
        if (j.premiere == nullptr) {
            continue;
        }
        fin(i).suivant = j.premiere;
        cases[i].derniere = j.derniere;
        ecrireCompte(tete(i), cases[i].nbCles);
    }
    // Given back, not kept for the next load.
    attente = Zone();
    nbAttente = 0;
    jonctions = std::vector<Jonction>();
    enChargement = false;
}

void initListes(TabListes& table) {
    table.vider();
    for (std::size_t i = 0; i < TabListes::taille; ++i) {
        table.nouvelleListe("0", false);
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
// Up to 16 bytes are sorted in one register by Batcher's odd-even merge sort (K. E.
// Batcher, "Sorting networks and their applications", 1968; Knuth, The Art of Computer
// Programming, vol. 3, 5.3.4): for 16 inputs, 63 comparators in 10 layers, each of
// which compares every byte i of a set with byte i + k, for one distance k, and puts
// the smaller first. No branch depends on the letters, where an insertion sort
// mispredicts at every other step, and bytes need no stable order.
struct Etage {
    alignas(16) std::array<unsigned char, 16> bas{};  // the bytes i that take the smaller
    alignas(16) std::array<unsigned char, 16> haut{}; // the bytes i + k that take the larger
};

constexpr std::size_t nbOctetsTries = 16;

constexpr std::array<Etage, 10> etages = [] {
    std::array<Etage, 10> faits{};
    std::size_t e = 0;
    constexpr std::size_t n = nbOctetsTries;
    for (std::size_t p = 1; p < n; p *= 2) {
        for (std::size_t k = p; k > 0; k /= 2, ++e) {
            for (std::size_t j = k % p; j + k < n; j += 2 * k) {
                for (std::size_t i = 0; i < k && i + j + k < n; ++i) {
                    if ((i + j) / (2 * p) == (i + j + k) / (2 * p)) {
                        faits[e].bas[i + j] = 0xFF;
                        faits[e].haut[i + j + k] = 0xFF;
                    }
                }
            }
        }
    }
    return faits;
}();

constexpr std::size_t nbComparateurs() {
    std::size_t n = 0;
    for (const Etage& etage : etages) {
        for (const unsigned char b : etage.bas) {
            n += b != 0;
        }
    }
    return n;
}
static_assert(nbComparateurs() == 63, "Batcher's network for 16 inputs");

template <int k> __m128i comparerEchanger(__m128i x, const Etage& etage) {
    const __m128i bas = _mm_load_si128(reinterpret_cast<const __m128i*>(etage.bas.data()));
    const __m128i haut = _mm_load_si128(reinterpret_cast<const __m128i*>(etage.haut.data()));
    const __m128i voisins = _mm_srli_si128(x, k);
    const __m128i petits = _mm_and_si128(_mm_min_epu8(x, voisins), bas);
    const __m128i grands = _mm_and_si128(_mm_slli_si128(_mm_max_epu8(x, voisins), k), haut);
    const __m128i restes = _mm_andnot_si128(_mm_or_si128(bas, haut), x);
    return _mm_or_si128(restes, _mm_or_si128(petits, grands));
}

// The bytes of s, then 0xFF up to 16. Read with loads that overlap rather than one of
// 16 bytes, so that not a byte past the word is read, and straight from the string,
// where a copy first would make the load wait for the copy's smaller stores.
__m128i chargerOctets(const std::string& s) {
    const std::size_t n = s.size();
    assert(n <= nbOctetsTries);
    const char* p = s.data();
    std::uint64_t bas = 0;  // bytes 0 to 7, in the machine's order, which is little-endian
    std::uint64_t haut = 0; // bytes 8 to 15
    if (n >= 8) {
        std::uint64_t fin; // bytes n - 8 to n - 1
        std::memcpy(&bas, p, 8);
        std::memcpy(&fin, p + n - 8, 8);
        haut = n == 8 ? 0 : fin >> (8 * (nbOctetsTries - n));
    } else if (n >= 4) {
        std::uint32_t debut, fin; // bytes 0 to 3 and n - 4 to n - 1, the same where they meet
        std::memcpy(&debut, p, 4);
        std::memcpy(&fin, p + n - 4, 4);
        bas = debut | std::uint64_t{fin} << (8 * (n - 4));
    } else if (n > 0) {
        auto octet = [&](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])}; };
        bas = octet(0) | octet(n / 2) << (8 * (n / 2)) | octet(n - 1) << (8 * (n - 1));
    }
    const __m128i octets =
        _mm_set_epi64x(static_cast<long long>(haut), static_cast<long long>(bas));
    const __m128i rangs = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i dedans = _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(n)), rangs);
    return _mm_or_si128(octets, _mm_andnot_si128(dedans, _mm_set1_epi8(-1)));
}

// 0xFF beyond the word is never below a byte, so it stays beyond.
void trierParReseau(const std::string& source, std::string& cible) {
    __m128i x = chargerOctets(source);
    x = comparerEchanger<1>(x, etages[0]);
    x = comparerEchanger<2>(x, etages[1]);
    x = comparerEchanger<1>(x, etages[2]);
    x = comparerEchanger<4>(x, etages[3]);
    x = comparerEchanger<2>(x, etages[4]);
    x = comparerEchanger<1>(x, etages[5]);
    x = comparerEchanger<8>(x, etages[6]);
    x = comparerEchanger<4>(x, etages[7]);
    x = comparerEchanger<2>(x, etages[8]);
    x = comparerEchanger<1>(x, etages[9]);
    alignas(16) std::array<char, nbOctetsTries> tries;
    _mm_store_si128(reinterpret_cast<__m128i*>(tries.data()), x);
    cible.assign(tries.data(), source.size());
}
#endif

void trierVers(const std::string& mot, std::string& cle) {
#if defined(__SSE2__)
    if (mot.size() <= nbOctetsTries) {
        trierParReseau(mot, cle);
        return;
    }
#endif
    cle = mot;
    trierLettres(cle);
}

} // namespace

void trierLettres(std::string& s) {
    // Words are short, where comparing beats counting; a list without spaces is one
    // word of megabytes, where counting is linear.
#if defined(__SSE2__)
    if (s.size() <= nbOctetsTries) {
        trierParReseau(s, s);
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
    // Multiplying by 32 at every byte and taking the remainder makes byte i count
    // 32^(longueur - 1 - i) times. 32 is 2^5, and 2^16 leaves 1 modulo 65535, so that
    // is 2^(5 (longueur - 1 - i) mod 16): each byte is shifted on its own and the
    // bytes are added up, with no chain of multiplications from one to the next. The
    // sum stays below 65536 * 255 * 2^15, far within 64 bits.
    std::uint64_t somme = 0;
    unsigned decalage = 5 * static_cast<unsigned>(longueur + 15) % 16; // 5 (longueur - 1) mod 16
    for (std::size_t i = 0; i < longueur; ++i) {
        somme += std::uint64_t{static_cast<unsigned char>(s[i])} << decalage;
        decalage = (decalage + 11) % 16; // 5 less, modulo 16
    }
    return static_cast<std::uint16_t>(somme % 65535);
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

void TabListes::ajouter(std::string&& cle, std::string&& mot, std::size_t i, std::uint64_t h) {
    reserver(2); // the word, and its key if it is new
    Liste* w = creerListe(std::move(mot), false);
    const Repere* r = trouver(i, cle, h);
    if (r == nullptr) {
        ajouterCle(i, std::move(cle), h)->mots = w;
        return;
    }
    Liste* p = &enregistrement(r->numero);
    // The first word of a key keeps the last one in its otherwise unused suivant, so
    // that a list repeating one word a million times does not walk a million words
    // for each of them.
    Liste* premier = p->mots;
    Liste* dernier = premier->suivant != nullptr ? premier->suivant : premier;
    dernier->mots = w;
    premier->suivant = w;
}

void ajouterMot(std::string cle, std::string mot, int numero, TabListes& table) {
    assert(numero >= 0 && numero <= nbCases);
    const auto i = static_cast<std::size_t>(numero);
    const std::uint64_t h = TabListes::hacherCle(i, cle);
    table.ajouter(std::move(cle), std::move(mot), i, h);
}

void rangerMot(const std::string& mot, TabListes& table) {
    rangerMot(std::string(mot), table);
}

void rangerMot(std::string&& mot, TabListes& table) {
    std::string cle;
    trierVers(mot, cle);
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
