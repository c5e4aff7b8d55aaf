// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The anagram table: every word of the loaded lists filed under its letter key.
#pragma once

#include "Chaine.h"
#include "Zone.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

// One record of the table, in one of three roles:
// - bucket head: texte is the number of key records of the bucket, as decimal text;
// - key record: texte is a letter key, suivant the next key of the bucket, mots its first word;
// - word record: texte is the word as read, mots the next word with the same key;
//   the first word of a key keeps the last one in suivant (null while it is alone).
//
// The links lead to read-only records: the table hands its chains out for reading,
// and only its own operations change a record.
struct Liste {
    Chaine texte;
    const Liste* suivant = nullptr;
    const Liste* mots = nullptr;
    bool disponible = false;
};

// Bucket numbers run from 1 to nbCases; index 0 of the table never receives a key.
constexpr int nbCases = 27000;

class TabListes;
struct CleTriee;
void initListes(TabListes& table);
void ajouterMot(std::string cle, std::string mot, int numero, TabListes& table);

// The 27001 bucket heads, indexed 0 to 27000. The table owns every record reachable
// from its heads; they stay at the same address for as long as it lives.
//
// Keys are found through an index the table keeps beside the chains, so the chains are
// its own to link: only initListes, ajouterMot and a Chargement write them, and
// everyone else sees read-only records. A draw marks the key record it takes.
class TabListes {
public:
    static constexpr std::size_t taille = nbCases + 1;
    // Records are made in blocks of this many, which never move.
    static constexpr std::size_t parBloc = Zone::grandePage / sizeof(Liste);

    TabListes() = default;
    ~TabListes();
    TabListes(const TabListes&) = delete;
    TabListes& operator=(const TabListes&) = delete;

    // Null until initListes has made the heads.
    const Liste* operator[](std::size_t i) const {
        return i < nbEnregistrements ? &tete(i) : nullptr;
    }

    // The key record of bucket i holding cle, or null when there is none.
    const Liste* chercherCle(std::size_t i, std::string_view cle) const;

    // The number of keys filed in bucket i.
    std::size_t nbCles(std::size_t i) const { return cases[i].nbCles; }

    // The first bucket after i holding a key, or two keys or more; taille when there
    // is none. A draw on a small list passes thousands of empty buckets.
    std::size_t caseOccupeeApres(std::size_t i) const { return suivanteDans(occupees, i); }
    std::size_t caseMultipleApres(std::size_t i) const { return suivanteDans(multiples, i); }

    // The keys of the table, and those not drawn yet.
    std::size_t nbClesEnTout() const { return nbIndexees; }
    std::size_t nbClesDisponibles() const { return nbDisponibles; }

    // Every record the table holds: heads, keys and words.
    std::size_t nbListes() const { return nbEnregistrements; }

    // Sizes the index for n more keys at once, so that it need not grow key by key:
    // each growth hashes every key again, reading records all over memory. A load
    // also makes room from the start for as many new keys as the index then takes.
    void prevoirCles(std::size_t n);

    // The bytes the table has taken for its records, their texts and its index.
    std::size_t octetsEnUsage() const { return octets; }

    // Files the words of a list as it is read. While a list is read nothing looks at
    // the chains, so a key filed then is only indexed: the chains and counts of the
    // buckets are completed when the load ends, in one pass over the new keys in the
    // order memory holds them, where linking each key at once would jump to the last
    // key of its bucket, anywhere in memory. Until then only chercherCle may be asked.
    class Chargement {
    public:
        explicit Chargement(TabListes& table);
        // Completes the chains, whether or not the load went to its end; words still
        // waiting are then dropped.
        ~Chargement();
        Chargement(const Chargement&) = delete;
        Chargement& operator=(const Chargement&) = delete;

        // Files mot as rangerMot would, some words later, having asked memory in turn
        // for what filing it reads: its index slot, then the key the slot names, that
        // key's first word and its last. A word of 16 bytes or fewer is read in one load
        // of 16 from its start: margeDeLecture bytes past it must be readable, and are
        // not used.
        static constexpr std::size_t margeDeLecture = 15;
        void ranger(std::string_view mot);
        // Files the words still waiting.
        void finir();
        // What the words still waiting will cost the table once filed, at the least:
        // their bytes, as word and as key.
        std::size_t octetsEnAttente() const { return enAttente; }

    private:
        struct Attente {
            Chaine cle;
            Chaine mot;
            std::size_t octets = 0; // counted in enAttente
            std::size_t numeroCase = 0;
            std::uint64_t h = 0;
            const Liste* probable = nullptr; // the key its first slot names, if any
        };
        void classerLePremier();
        // The word that came age words before the last one.
        Attente& aLAge(std::size_t age) { return file[(recus - 1 - age) % profondeur]; }

        TabListes& table;
        // A word waiting goes a stage further every ecart words, and is filed after the
        // last stage.
        static constexpr std::size_t ecart = 4;
        static constexpr std::size_t profondeur = 4 * ecart;
        std::array<Attente, profondeur> file;
        // Words received and filed since the load began: the word received k-th waits
        // in place k of the ring.
        std::size_t recus = 0;
        std::size_t classes = 0;
        std::size_t enAttente = 0;
    };

private:
    friend void initListes(TabListes& table);
    friend bool tirerLettres(int debut, TabListes& table, std::string& lettres);
    friend void ajouterMot(std::string cle, std::string mot, int numero, TabListes& table);

    // A new record, once reserver has made room for it.
    Liste* creerListe(Chaine&& texte, bool disponible) noexcept;

    // Makes room for n more records and a new key, so that filing a word can then
    // create its records without allocating: a word is filed whole or not at all.
    void reserver(std::size_t n) {
        // Nearly always there is room already, and that is known from three counts.
        if (n > placesLibres || nbIndexees >= seuilIndex ||
            (enChargement && nbAttente == capaciteAttente)) {
            agrandir(n);
        }
    }
    void agrandir(std::size_t n);

    // Frees every record and leaves every head null.
    void vider();
    // Frees every record but the heads, which are left empty.
    void viderLesTetes();
    // Frees the records from number gardes on, and forgets every key.
    void oublier(std::size_t gardes);

    // Files mot under cle, whose hash in bucket i is h.
    void ajouter(Chaine&& cle, Chaine&& mot, std::size_t i, std::uint64_t h);

    struct Repere;
    // A new key record for cle in bucket i, once reserver has made room for it, during a
    // load, indexed in the empty slot where the search for it ended: the load's end
    // links it at the end of the bucket's chain.
    Liste* ajouterCle(std::size_t i, Chaine&& cle, std::uint64_t h, Repere& libre) noexcept;

    // Keys are found through one open-addressing index over the whole table, keyed by
    // a hash whose secret is drawn at start-up: the cost of a key stays flat however
    // many keys a bucket holds, and no list can aim its keys at one slot. A slot keeps
    // the bucket and a fingerprint of the key, so that a key record is read only when
    // it very likely matches, and the key is then still compared byte for byte.
    struct Repere {
        std::uint16_t numeroCase;
        std::uint16_t empreinte;
        std::uint32_t numero; // of the key record; 0, a head's, for an empty slot
    };
    static std::uint64_t hacherCle(std::size_t i, std::string_view cle);
    // The same for a key just sorted, from what the sort left of it.
    static std::uint64_t hacherCle(std::size_t i, const CleTriee& triee, std::string_view cle);
    // The slot of the key, or the empty slot where its search ended, which is where the
    // key goes; null while the index has no slot. For a key as asked (a
    // std::string_view) or as a load holds it (a Chaine).
    template <typename Cle> Repere* trouver(std::size_t i, const Cle& cle, std::uint64_t h) const;
    // Asks memory for the state of bucket i and the slot where the search for h starts.
    void annoncer(std::size_t i, std::uint64_t h) const;
    // The key record that the first slot for h names, when its bucket and fingerprint
    // match: very likely the key itself.
    const Liste* cleProbable(std::size_t i, std::uint64_t h) const;
    void indexer(Repere repere, std::uint64_t h);
    static void occuper(Repere& libre, Repere repere, std::uint64_t h);
    void agrandirIndex(std::size_t taille);

    // One bit a bucket.
    using Carte = std::array<std::uint64_t, (taille + 63) / 64>;
    static std::size_t suivanteDans(const Carte& carte, std::size_t i);
    // Kept by the end of each load, from the counts of its buckets.
    void marquerCase(std::size_t i) {
        const std::uint64_t bit = std::uint64_t{1} << i % 64;
        occupees[i / 64] |= cases[i].nbCles >= 1 ? bit : 0;
        multiples[i / 64] |= cases[i].nbCles >= 2 ? bit : 0;
    }
    Carte occupees{};
    Carte multiples{};
    std::size_t nbDisponibles = 0;

    struct EtatCase {
        std::uint32_t derniere = 0; // the last key of the chain, where a new one is linked
        std::uint32_t nbCles = 0;
    };

    // Records are known by number in the index, which halves its size against
    // pointers. A record is built only when it is created, so that each block is
    // written once.
    void* emplacement(std::uint32_t numero) const {
        return blocs[numero / parBloc].donnees() + numero % parBloc * sizeof(Liste);
    }
    Liste& enregistrement(std::uint32_t numero) const {
        return *std::launder(static_cast<Liste*>(emplacement(numero)));
    }
    Repere* places() const { return reinterpret_cast<Repere*>(index.donnees()); }
    std::size_t nbPlaces() const { return index.taille() / sizeof(Repere); }
    // The slot a search goes on to, from the last back to the first.
    std::size_t apres(std::size_t position) const;
    // Whether the slot may hold the key of bucket i whose hash is h.
    static bool semblable(const Repere& r, std::size_t i, std::uint64_t h);
    // initListes makes the heads first, so head i is record i, in the first block.
    Liste& tete(std::size_t i) const {
        return *std::launder(reinterpret_cast<Liste*>(blocs.front().donnees()) + i);
    }
    // A record that a link leads to, to change: every record is the table's own, made
    // in its zones, and read-only only to those it hands its chains to.
    static Liste& modifiable(const Liste& l) { return const_cast<Liste&>(l); }
    // The record after which a new key of bucket i is linked: its last key, or its head.
    Liste& fin(std::size_t i) const {
        return cases[i].derniere != 0 ? enregistrement(cases[i].derniere) : tete(i);
    }

    // The new keys of the load under way, in filing order, with what the pass at its
    // end needs for each bucket. Neither is counted in octets: they live only as long
    // as the load, and take a fifth of what its key records do.
    struct CleEnAttente {
        std::uint32_t numero;
        std::uint16_t numeroCase;
    };
    struct Jonction {
        Liste* premiere = nullptr;  // the first new key of the bucket
        std::uint32_t derniere = 0; // and its last
    };
    CleEnAttente* clesEnAttente() const {
        return reinterpret_cast<CleEnAttente*>(attente.donnees());
    }
    // A load of many keys links them in one sweep over the buckets, which needs a
    // junction for each: made when the room for new keys grows past the first.
    void preparerJonctions();
    void terminerChargement() noexcept;
    void lierUneAUne() noexcept;
    void lierEnUnBalayage() noexcept;

    std::array<EtatCase, taille> cases{};
    Zone index;
    std::size_t nbIndexees = 0;
    std::vector<Zone> blocs;
    std::uint32_t nbEnregistrements = 0;
    // Where the next record goes, and how many more the blocks hold: records are made
    // in order, so their place is known without dividing their number.
    std::byte* placeSuivante = nullptr;
    std::byte* finDuBloc = nullptr;
    std::size_t placesLibres = 0;
    // The keys the index takes before it must grow: three slots in four.
    std::size_t seuilIndex = 0;
    std::size_t capaciteAttente = 0;
    std::size_t octets = 0;
    bool enChargement = false;
    Zone attente;
    std::size_t nbAttente = 0;
    std::vector<Jonction> jonctions;
};

// Result codes of verifierMot.
constexpr int codeAnagramme = 1;  // in the list, and made of exactly the letters shown
constexpr int codeMotValable = 2; // in the list
constexpr int codeMotInconnu = 900;

void trierLettres(std::string& s);
std::uint16_t hacher(std::string_view s);
std::uint16_t numeroCase(std::string_view s);

// Files one word as read from a list: under its sorted letters, in their bucket.
void rangerMot(const std::string& mot, TabListes& table);

// The number of key records of a head, read back from its text.
int compteCles(const Liste& tete);

// Draws the letters to show, starting from the bucket at index debut (0 to nbCases - 1),
// and marks the key drawn. Returns false, with empty letters, when the table holds no key.
bool tirerLettres(int debut, TabListes& table, std::string& lettres);

int verifierMot(const std::string& mot, const std::string& cle, int caseMot, int caseLettres,
                const std::string& lettres, const TabListes& table);
