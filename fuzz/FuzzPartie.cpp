// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game from bytes: a list, then clicks, typed characters (outside the BMP and
// composed ones too), pastes, loads with every answer the open dialog can give, and
// timer ticks, on the real window, unshown, its labels painted at the end. After each
// action the window is checked against a plain reckoning of the game: buttons, score,
// tries, labels, the letters shown, what the typing filter let in, and the verdict of
// every check.
#include "Exiger.h"
#include "HasardScripte.h"
#include "OuvreurScripte.h"
#include "PartieGardee.h"
#include "Reference.h"
#include "Textes.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace {

class Octets {
public:
    Octets(const std::uint8_t* d, std::size_t n) : d(d), n(n) {}
    bool fini() const { return i >= n; }
    std::uint8_t suivant() { return i < n ? d[i++] : 0; }

private:
    const std::uint8_t* d;
    std::size_t n;
    std::size_t i = 0;
};

// Draws taken from the input, so that each run of an input is the same.
class HasardOctets : public Hasard {
public:
    explicit HasardOctets(Octets& octets) : octets(octets) {}
    int tirage(int n) override {
        if (n <= 1) {
            return 0;
        }
        const unsigned v = octets.suivant() | unsigned(octets.suivant()) << 8;
        return static_cast<int>(v % static_cast<unsigned>(n));
    }

private:
    Octets& octets;
    HasardInstalle installe{*this};
};

bool messageConnu(const QString& m) {
    for (const char* texte :
         {textes::extensionIncorrecte, textes::fichierNonTrouve, textes::listeSansMot,
          textes::ouvertureImpossible, textes::lectureImpossible, textes::listeTropGrande,
          textes::memoireInsuffisante}) {
        if (m.startsWith(versUnicode(texte))) {
            return true;
        }
    }
    return false;
}

// What a typed character puts into the entry, as the game's filter and the entry's
// upper case mean it to.
QString attendu(const QString& tape, const std::string& lettres) {
    // Composed first: e and a combining acute are one é.
    const QString compose = tape.normalized(QString::NormalizationForm_C);
    QString garde;
    for (const QChar c : compose) {
        const std::optional<std::string> octets = versOctetsExacts(QString(c));
        if (!octets) {
            continue;
        }
        const char octet = majuscule(octets->front());
        if (!lettres.empty() && lettres.find(octet) != std::string::npos) {
            garde += versUnicode(std::string(1, octet));
        }
    }
    // Qt's entry takes no key whose text starts with a control character, as Ctrl+V's
    // does, though a binary list shows it among the letters.
    if (!garde.isEmpty() && !garde.front().isPrint() &&
        garde.front().category() != QChar::Other_Format) {
        return {};
    }
    return garde;
}

const QString caracteres[] = {
    QStringLiteral("a"),       QStringLiteral("e"),   QStringLiteral("C"),    QStringLiteral("h"),
    QStringLiteral("t"),       QStringLiteral("é"),   QStringLiteral("É"),    QStringLiteral("œ"),
    QStringLiteral("1"),       QStringLiteral(" "),   QStringLiteral("?"),    QStringLiteral("😀"),
    QStringLiteral("e\u0301"), QStringLiteral("ach"), QStringLiteral("\x16"),
};

// A key pressed and let go in the entry, as the window system hands it on. QTest's
// clicks send a shortcut override before each event, and the modifiers' own keys
// around them: none of it changes the entry, and the overrides alone cost Qt's entry
// as much as the key.
void toucher(QWidget* w, Qt::Key touche, Qt::KeyboardModifiers modificateurs,
             const QString& texte) {
    QKeyEvent appui(QEvent::KeyPress, touche, modificateurs, texte);
    QApplication::sendEvent(w, &appui);
    QKeyEvent relache(QEvent::KeyRelease, touche, modificateurs, texte);
    QApplication::sendEvent(w, &relache);
}

PartieGardee* gardee = nullptr;

void jouer(Octets& octets, const std::string& liste) {
    Partie& partie = gardee->commencer(liste);
    HasardOctets hasard(octets);
    OuvreurScripte ouvreur;
    Tecran& e = *partie.fenetre;
    const QString& bonne = gardee->listeBonne();
    const QString& vide = gardee->listeVide();
    Reference reference;
    QString permis;     // the letters shown since the entry was last emptied
    bool colle = false; // text pasted since then, which no filter sees

    for (int action = 0; action < 64 && !octets.fini(); ++action) {
        const std::string lettresAvant = e.L_lettresFournies->texte();
        const int scoreAvant = score;
        const int viesAvant = vies;
        const QString saisieAvant = e.E_motUtil->text();
        bool verifie = false;
        switch (octets.suivant() % 9) {
        case 0: { // a load, with any answer of the dialog
            ouvreur.refus = {};
            switch (octets.suivant() % 5) {
            case 0: partie.boites.fichiers.append(bonne); break;
            case 1: partie.boites.fichiers.append(partie.dossier.filePath("absente.txt")); break;
            case 2:
                ouvreur.refus = std::make_error_code(std::errc::permission_denied);
                partie.boites.fichiers.append(bonne);
                break;
            case 3: break; // cancelled
            case 4: partie.boites.fichiers.append(vide); break;
            }
            const bool chargee = !partie.boites.fichiers.isEmpty() &&
                                 partie.boites.fichiers.front() == bonne && !ouvreur.refus;
            QTest::mouseClick(e.B_charger, Qt::LeftButton);
            if (chargee) {
                // Words are runs of bytes other than the space; a byte 26 ends the list.
                std::string mot;
                for (const char c : liste.substr(0, liste.find('\x1A')) + ' ') {
                    if (c != ' ') {
                        mot += c;
                    } else if (!mot.empty()) {
                        reference.ranger(mot);
                        mot.clear();
                    }
                }
            }
            break;
        }
        case 1: QTest::mouseClick(e.B_commencer, Qt::LeftButton); break;
        case 2:
            verifie = e.B_verifier->isEnabled();
            QTest::mouseClick(e.B_verifier, Qt::LeftButton);
            break;
        case 3: { // a typed character, or several from one key
            const QString& tape = caracteres[octets.suivant() % std::size(caracteres)];
            toucher(e.E_motUtil, Qt::Key_unknown, Qt::NoModifier, tape);
            const std::string lettres = e.L_lettresFournies->texte();
            exiger(colle || e.E_motUtil->text() == saisieAvant + attendu(tape, lettres),
                   "the typing filter");
            break;
        }
        case 4: { // committed by an input method
            QInputMethodEvent compose;
            compose.setCommitString(caracteres[octets.suivant() % std::size(caracteres)]);
            QApplication::sendEvent(e.E_motUtil, &compose);
            break;
        }
        case 5: // a paste, which is not filtered
            e.E_motUtil->insert(caracteres[octets.suivant() % std::size(caracteres)]);
            colle = true;
            break;
        case 6: {
            verifie = e.B_verifier->isEnabled();
            const auto modificateurs = Qt::KeyboardModifiers((octets.suivant() & 7) << 25);
            toucher(e.E_motUtil, Qt::Key_Return, modificateurs, QStringLiteral("\r"));
            break;
        }
        case 7:
            toucher(e.E_motUtil, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
            break;
        case 8:
            (octets.suivant() % 2 == 0 ? partie.module->Timer_startTimer()
                                       : partie.module->Timer_stopTimer());
            break;
        }

        const std::string lettres = e.L_lettresFournies->texte();
        if (verifie) {
            const Verdict code = reference.code(versOctets(saisieAvant), lettresAvant);
            if (code == Verdict::motInconnu) {
                exiger(score == scoreAvant && vies == std::max(viesAvant - 1, 0), "a miss");
            } else {
                exiger(vies == viesAvant &&
                           score == scoreAvant + (code == Verdict::anagramme ? 3 : 1),
                       "a hit");
            }
            exiger(e.E_motUtil->text().isEmpty(), "the entry emptied after a check");
        }
        if (e.E_motUtil->text().isEmpty()) {
            permis.clear();
            colle = false;
        }
        // A letter shown as typed, or as the entry puts it in upper case.
        std::string enMajuscules = lettres;
        std::transform(enMajuscules.begin(), enMajuscules.end(), enMajuscules.begin(), majuscule);
        permis += versUnicode(lettres + enMajuscules);
        if (!colle) {
            for (const QChar c : e.E_motUtil->text()) {
                exiger(permis.contains(c), "only letters shown in the entry");
            }
        }
        exiger(e.B_charger->isEnabled(), "Nouveau jeu always there");
        exiger(vies >= 0 && vies <= 3, "tries within 0 to 3");
        exiger(e.L_Score->texte().empty() || e.L_Score->texte() == std::to_string(score),
               "the score shown");
        exiger(e.L_vies->texte().empty() || e.L_vies->texte() == std::to_string(vies),
               "the tries shown");
        exiger(lettres.empty() || reference.parCle.contains(lettres), "letters are a key");
        for (const QString& m : partie.boites.messages) {
            exiger(messageConnu(m), "a message the game means");
        }
        partie.boites.messages.clear();
    }
    peindre(e);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: libFuzzer ends the process with exit(), after Qt's own statics
    // have gone, and a QApplication destroyed then would reach into them.
    static const QApplication* const application = new QApplication(*argc, *argv);
    (void)application;
    gardee = new PartieGardee;
    // Gone at exit with its folder of lists, before the statics Qt made above go.
    std::atexit([] {
        delete gardee;
        gardee = nullptr;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    if (taille < 2) {
        return 0;
    }
    // The first byte gives the length of the list that follows; the rest is the game.
    const std::size_t longueur = std::min<std::size_t>(donnees[0], taille - 1);
    const std::string liste(reinterpret_cast<const char*>(donnees + 1), longueur);
    Octets octets(donnees + 1 + longueur, taille - 1 - longueur);
    jouer(octets, liste);
    return 0;
}
