// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Annonce.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class AccessibleAnnonce : public QAccessibleWidget {
public:
    explicit AccessibleAnnonce(QWidget* annonce)
        : QAccessibleWidget(annonce, QAccessible::Notification) {}
};

QAccessibleInterface* fabriquer(const QString& classe, QObject* objet) {
    if (classe == QLatin1String("TAnnonce") && objet != nullptr && objet->isWidgetType()) {
        return new AccessibleAnnonce(static_cast<QWidget*>(objet));
    }
    return nullptr;
}

// Each part said ends as a sentence, so that the voice pauses between them.
QString enPhrase(const QString& texte) {
    const QString t = texte.trimmed();
    if (t.isEmpty() || t.endsWith(u'.') || t.endsWith(u'!') || t.endsWith(u'?')) {
        return t;
    }
    return t + u'.';
}

} // namespace

TAnnonce::TAnnonce(QWidget* fenetre) : QWidget(fenetre) {
    static const bool installee = [] {
        QAccessible::installFactory(fabriquer);
        return true;
    }();
    (void)installee;
    // Shown, or no screen reader takes it for something to say; one pixel that the
    // mouse goes through and nothing is drawn on.
    setGeometry(0, 0, 1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    minuteur.setSingleShot(true);
    minuteur.setInterval(attente);
    connect(&minuteur, &QTimer::timeout, this, &TAnnonce::dire);
}

int TAnnonce::inscrire() {
    enAttente.emplace_back();
    return static_cast<int>(enAttente.size()) - 1;
}

void TAnnonce::changer(int rang, const QString& texte) {
    enAttente.at(static_cast<std::size_t>(rang)) = texte;
    if (!minuteur.isActive()) { // the first change of a moment sets its end
        minuteur.start();
    }
}

void TAnnonce::dire() {
    QStringList parties;
    for (QString& partie : enAttente) {
        if (!partie.isEmpty()) {
            parties.append(enPhrase(partie));
        }
        partie.clear();
    }
    if (parties.isEmpty()) {
        return;
    }
    const QString message = parties.join(u' ');
    setAccessibleName(message);
    QAccessibleEvent montree(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&montree);
    emit dit(message);
}
