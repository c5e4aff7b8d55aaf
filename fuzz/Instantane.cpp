// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Instantane.h"

#include "Controller.h"
#include "View.h"

#include <QIcon>
#include <QPixmap>
#include <cstdint>

namespace {

// What can be set, and the flags that tell of what cannot (the entry's undo history
// among them). Sizes and regions that can only be read are worked out from the rest,
// and reading them took most of the time.
QList<QMetaProperty> proprietesLues(const QMetaObject& classe) {
    QList<QMetaProperty> lues;
    for (int i = 0; i < classe.propertyCount(); ++i) {
        const QMetaProperty p = classe.property(i);
        if (p.isWritable() || p.metaType() == QMetaType::fromType<bool>()) {
            lues.append(p);
        }
    }
    return lues;
}

// Icons and pixmaps have no equality of their own: the same image keeps its key.
QVariant comparable(QVariant valeur) {
    if (valeur.metaType() == QMetaType::fromType<QIcon>()) {
        return valeur.value<QIcon>().cacheKey();
    }
    if (valeur.metaType() == QMetaType::fromType<QPixmap>()) {
        return valeur.value<QPixmap>().cacheKey();
    }
    return valeur;
}

QList<const QObject*> objetsDe(const Tecran& fenetre) {
    QList<const QObject*> tous{&fenetre};
    for (const QObject* o : fenetre.findChildren<QObject*>()) {
        tous.append(o);
    }
    return tous;
}

} // namespace

// Hands noter each value in turn, with the rank of the object it belongs to (-1 for
// the focus and the game's counts) and its name.
template <typename Visiteur>
void Instantane::parcourir(const Tecran& fenetre, Visiteur&& noter) const {
    const QList<const QObject*> tous = objetsDe(fenetre);
    for (qsizetype rang = 0; rang < tous.size(); ++rang) {
        const QObject& objet = *tous[rang];
        const auto r = static_cast<int>(rang);
        if (static_cast<std::size_t>(rang) >= objets.size() ||
            objets[rang].classe != objet.metaObject()) {
            noter(r, "the objects and their classes", QVariant(objet.metaObject()->className()));
            return;
        }
        for (const QMetaProperty& p : objets[rang].proprietes) {
            noter(r, p.name(), comparable(p.read(&objet)));
        }
        if (objet.isWidgetType()) {
            const auto& widget = static_cast<const QWidget&>(objet);
            static_assert(Qt::WA_AttributeCount <= 192);
            std::uint64_t attributs[3] = {};
            for (int a = 0; a < Qt::WA_AttributeCount; ++a) {
                if (widget.testAttribute(Qt::WidgetAttribute(a))) {
                    attributs[a / 64] |= std::uint64_t{1} << (a % 64);
                }
            }
            for (const std::uint64_t mot : attributs) {
                noter(r, "attributes", qulonglong(mot));
            }
        }
        if (const auto* l = qobject_cast<const TEtiquette*>(&objet)) {
            noter(r, "texte", QByteArray::fromStdString(l->texte()));
        }
        if (const auto* l = qobject_cast<const TEtiquetteAjustee*>(&objet)) {
            noter(r, "policeMontree", l->policeMontree());
            noter(r, "lignes", QVariant::fromValue(l->lignes()));
            noter(r, "textesDesLignes", l->textesDesLignes());
        }
    }
    noter(-1, "the focus", QVariant::fromValue(static_cast<QObject*>(fenetre.focusWidget())));
    noter(-1, "vies", vies);
    noter(-1, "score", score);
    noter(-1, "nbListes", qulonglong(dico.nbListes()));
    noter(-1, "nbClesEnTout", qulonglong(dico.nbClesEnTout()));
    noter(-1, "nbClesDisponibles", qulonglong(dico.nbClesDisponibles()));
}

Instantane::Instantane(const Tecran& fenetre) {
    for (const QObject* o : objetsDe(fenetre)) {
        objets.push_back({o->metaObject(), proprietesLues(*o->metaObject())});
    }
    parcourir(fenetre, [this](int, const char*, QVariant v) { valeurs.push_back(std::move(v)); });
}

QString Instantane::ecart(const Tecran& fenetre) const {
    std::size_t i = 0;
    QString premier;
    parcourir(fenetre, [&](int rang, const char* nom, const QVariant& v) {
        if (premier.isEmpty() && (i >= valeurs.size() || valeurs[i] != v)) {
            const QMetaObject* classe = rang >= 0 && static_cast<std::size_t>(rang) < objets.size()
                                            ? objets[rang].classe
                                            : nullptr;
            premier = QStringLiteral("object %1 (%2), %3: %4 against %5")
                          .arg(rang)
                          .arg(QLatin1String(classe != nullptr ? classe->className() : ""),
                               QLatin1String(nom), v.toString(),
                               i < valeurs.size() ? valeurs[i].toString() : QString());
        }
        ++i;
    });
    return premier.isEmpty() && i != valeurs.size()
               ? QStringLiteral("fewer values than in the snapshot")
               : premier;
}
