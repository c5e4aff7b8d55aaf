// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A label that fits all of a long text inside its edges.
#pragma once

#include "Etiquette.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QStringList>

// A label that shows every letter of its text, however long, inside its edges: on
// one line in its own font when that holds it, otherwise broken anywhere over lines,
// in a smaller font only when the lines no longer fit in its height.
class TEtiquetteAjustee : public TEtiquette {
    Q_OBJECT

public:
    explicit TEtiquetteAjustee(QWidget* parent);

    static constexpr int marge = 2;
    static constexpr int plusPetiteTaille = 6;

    // The font and the lines the text is drawn with, in the label's coordinates.
    const QFont& policeMontree() const {
        mettreEnPage();
        return police;
    }
    const QList<QRectF>& lignes() const {
        mettreEnPage();
        return rectangles;
    }
    const QStringList& textesDesLignes() const {
        mettreEnPage();
        return textes;
    }

protected:
    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;
    void texteChange() override;

private:
    // Laid out when drawn or asked for, as Qt's own labels are, not at each change: a
    // window that is hidden, or that changes the text twice between paints, lays out
    // nothing in vain.
    void mettreEnPage() const;
    void aRefaire();

    mutable bool miseEnPageFaite = false;
    mutable QFont police;
    mutable QList<QRectF> rectangles;
    mutable QStringList textes; // of each line
};
