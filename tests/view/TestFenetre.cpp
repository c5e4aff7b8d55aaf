// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AvecPartie.h"

#include <QApplication>
#include <QtTest>

class TestFenetre : public AvecPartie {
    Q_OBJECT

private slots:
    void aDemarrageToutEstPretPourUnChargement() {
        Tecran& e = *partie->fenetre;
        QCOMPARE(e.windowTitle(), QStringLiteral("Tarvello"));
        QVERIFY(!e.B_commencer->isEnabled());
        QVERIFY(e.B_charger->isEnabled());
        QVERIFY(e.B_verifier->isEnabled());
        for (TEtiquette* l : {e.L_Score, e.L_vies, e.L_lettresFournies, e.L_commentaire}) {
            QCOMPARE(l->text(), QString());
        }
        QVERIFY(e.L_commentaire->isHidden());
        QCOMPARE(e.E_motUtil->text(), QString());
        QCOMPARE(vies, 3);
        QCOMPARE(score, 0);
        QCOMPARE(QApplication::focusWidget(), e.E_motUtil);
    }

    void laFenetreAUneTailleFixe() {
        Tecran& e = *partie->fenetre;
        QCOMPARE(e.size(), QSize(541, 345));
        QCOMPARE(e.minimumSize(), e.maximumSize());
        QVERIFY(!(e.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(e.windowFlags() & Qt::WindowMinimizeButtonHint));
        QCOMPARE(e.pos(), QPoint(455, 40));
    }

    void lesControlesSontALeurPlace() {
        Tecran& e = *partie->fenetre;
        QCOMPARE(e.GroupBox1->geometry(), QRect(8, 24, 305, 273));
        QCOMPARE(e.GroupBox2->geometry(), QRect(336, 24, 193, 273));
        QCOMPARE(e.B_charger->geometry(), QRect(8, 32, 113, 25));
        QCOMPARE(e.B_commencer->geometry(), QRect(184, 32, 113, 25));
        QCOMPARE(e.E_motUtil->geometry(), QRect(8, 152, 289, 31));
        QCOMPARE(e.B_verifier->geometry(), QRect(80, 216, 129, 33));
        QCOMPARE(e.L_lettresFournies->geometry(), QRect(1, 1, 287, 47));
        QCOMPARE(e.L_commentaire->geometry(), QRect(1, 1, 175, 47));
        QCOMPARE(e.ProgressBar1->geometry(), QRect(8, 304, 521, 25));
        QCOMPARE(e.GroupBox1->title(), QStringLiteral(" Jeu "));
        QCOMPARE(e.GroupBox2->title(), QStringLiteral(" Infos "));
        QCOMPARE(e.StaticText1->text(), QStringLiteral("Score"));
        QCOMPARE(e.StaticText2->text(), QStringLiteral("Essais"));
        QCOMPARE(e.ProgressBar1->value(), 0);
        QCOMPARE(e.L_Score->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(e.L_vies->palette().color(QPalette::WindowText), QColor(Qt::red));
    }

    void tabSuitLOrdreEtSauteLesBoutonsInactifs() {
        Tecran& e = *partie->fenetre;
        auto tab = [&] {
            QTest::keyClick(e.windowHandle(), Qt::Key_Tab);
            return QApplication::focusWidget();
        };
        QCOMPARE(tab(), e.B_charger); // B_commencer is disabled
        QCOMPARE(tab(), e.B_verifier);
        QCOMPARE(tab(), e.E_motUtil);
        e.B_commencer->setEnabled(true);
        QCOMPARE(tab(), e.B_commencer);
        QCOMPARE(tab(), e.B_charger);
    }

    void seulsLaSaisieEtLesBoutonsPrennentLeFocus() {
        Tecran& e = *partie->fenetre;
        const QList<QWidget*> prenants = {e.E_motUtil, e.B_commencer, e.B_charger, e.B_verifier};
        for (QWidget* w : e.findChildren<QWidget*>()) {
            QCOMPARE(w->focusPolicy() != Qt::NoFocus, prenants.contains(w));
        }
    }

    void lesEtiquettesNInterpretentPasDeBalises() {
        Tecran& e = *partie->fenetre;
        e.L_lettresFournies->fixerTexte("<b>A</b>");
        QCOMPARE(e.L_lettresFournies->textFormat(), Qt::PlainText);
        QCOMPARE(e.L_commentaire->textFormat(), Qt::PlainText);
    }
};

QTEST_MAIN(TestFenetre)
#include "TestFenetre.moc"
