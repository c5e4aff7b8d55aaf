#include "Model.h"

#include "Hasard.h"

#include <algorithm>
#include <cassert>
#include <charconv>

Liste* TabListes::nouvelleListe(std::string texte, bool disponible) {
    return &enregistrements.emplace_back(Liste{std::move(texte), nullptr, nullptr, disponible});
}

void TabListes::vider() {
    tetes.fill(nullptr);
    for (auto& reperesCase : index) {
        reperesCase.clear();
    }
    enregistrements.clear();
}

void initListes(TabListes& table) {
    table.vider();
    for (std::size_t i = 0; i < TabListes::taille; ++i) {
        table[i] = table.nouvelleListe("0", false);
    }
}

void trierLettres(std::string& s) {
    // Short words are the common case, where an insertion sort beats counting;
    // a list without spaces is one word of megabytes, where counting is linear.
    constexpr std::size_t seuilComptage = 64;
    if (s.size() <= seuilComptage) {
        auto octet = [](char c) { return static_cast<unsigned char>(c); };
        for (std::size_t i = 1; i < s.size(); ++i) {
            const char c = s[i];
            std::size_t j = i;
            for (; j > 0 && octet(s[j - 1]) > octet(c); --j) {
                s[j] = s[j - 1];
            }
            s[j] = c;
        }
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
    std::uint32_t h = 0;
    for (std::size_t i = 0; i < longueur; ++i) {
        h = (h * 32 + static_cast<unsigned char>(s[i])) % 65535;
    }
    return static_cast<std::uint16_t>(h);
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

std::uint32_t empreinte(const std::string& cle) {
    std::uint32_t h = 2166136261u; // FNV-1a
    for (const char c : cle) {
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return h;
}

// The key record holding cle in bucket numero, compared byte for byte in chain order,
// or null when there is none.
Liste* chercherCle(const TabListes& table, int numero, const std::string& cle, std::uint32_t e) {
    for (const TabListes::Repere& r : table.reperes(static_cast<std::size_t>(numero))) {
        if (r.empreinte == e && r.cle->texte == cle) {
            return r.cle;
        }
    }
    return nullptr;
}

} // namespace

void ajouterMot(std::string cle, std::string mot, int numero, TabListes& table) {
    assert(numero >= 0 && numero <= nbCases);
    const auto i = static_cast<std::size_t>(numero);
    Liste* tete = table[i];
    Liste* w = table.nouvelleListe(std::move(mot), false);
    const std::uint32_t e = empreinte(cle);
    Liste* p = chercherCle(table, numero, cle, e);
    if (p == nullptr) {
        const auto& reperes = table.reperes(i);
        Liste* dernier = reperes.empty() ? tete : reperes.back().cle;
        Liste* k = table.nouvelleListe(std::move(cle), true);
        k->mots = w;
        dernier->suivant = k;
        table.noterCle(i, e, k);
        ecrireCompte(*tete, compteCles(*tete) + 1);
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
    Liste* h = table[i];
    int n = compteCles(*h);
    // A bucket reached by the scan is taken only when a draw over its count is
    // not zero: a bucket with a single key is never taken this way.
    while (n == 0) {
        if (++i >= TabListes::taille) {
            return tirerParmiToutes(table, lettres);
        }
        h = table[i];
        n = hasard().tirage(compteCles(*h));
    }
    Liste* p = h;
    for (int k = 0; p->suivant != nullptr && k < n && !p->disponible; ++k) {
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
    const Liste* p = chercherCle(table, caseMot, cle, empreinte(cle));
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
