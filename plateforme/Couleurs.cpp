// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Couleurs.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cmath>
#include <dlfcn.h>
#include <utility>

namespace {

double luminance(const QColor& c) {
    auto lineaire = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineaire(c.redF()) + 0.7152 * lineaire(c.greenF()) +
           0.0722 * lineaire(c.blueF());
}

QColor melange(const QColor& a, const QColor& b, double part) {
    auto canal = [part](double x, double y) { return x + (y - x) * part; };
    return QColor::fromRgbF(static_cast<float>(canal(a.redF(), b.redF())),
                            static_cast<float>(canal(a.greenF(), b.greenF())),
                            static_cast<float>(canal(a.blueF(), b.blueF())));
}

} // namespace

double contraste(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor couleurLisible(const QColor& teinte, const QColor& fond, double contrasteMinimal) {
    if (contraste(teinte, fond) >= contrasteMinimal) {
        return teinte;
    }
    // Against a background darker than mid-grey white is always far enough, and black
    // against a lighter one, so the search ends on a colour that reaches the ratio.
    const QColor extreme = luminance(fond) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    double bas = 0.0;
    double haut = 1.0;
    for (int i = 0; i < 20; ++i) {
        const double milieu = (bas + haut) / 2;
        (contraste(melange(teinte, extreme, milieu), fond) >= contrasteMinimal ? haut : bas) =
            milieu;
    }
    return melange(teinte, extreme, haut).toRgb();
}

QPalette paletteLisible(QPalette p) {
    constexpr std::pair<QPalette::ColorRole, QPalette::ColorRole> textes[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::Text, QPalette::Base},
        {QPalette::PlaceholderText, QPalette::Base},
        {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::ToolTipText, QPalette::ToolTipBase},
    };
    for (const QPalette::ColorGroup groupe :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const auto& [texte, fond] : textes) {
            QColor couleur = couleurLisible(p.color(groupe, texte), p.color(groupe, fond));
            if (fond == QPalette::Button) {
                // Styles draw a button lighter than its colour, in a gradient: on a
                // dark theme half as light again (Fusion's), which greyed text must
                // stand out from too.
                couleur = couleurLisible(couleur, p.color(groupe, fond).lighter(150));
            }
            p.setColor(groupe, texte, couleur);
        }
    }
    return p;
}

namespace {

// The name of the theme GTK draws with, as GTK itself found it (in GNOME's settings,
// the X settings or its own file), where the platform theme has loaded GTK into the
// game; otherwise nothing. GTK is not linked: only asked, if it is there.
QString themeDeGtk() {
    void* gtk = dlopen("libgtk-3.so.0", RTLD_LAZY | RTLD_NOLOAD);
    void* gobject = dlopen("libgobject-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    void* glib = dlopen("libglib-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    QString nom;
    if (gtk != nullptr && gobject != nullptr && glib != nullptr) {
        using Reglages = void* (*)();
        using Lire = void (*)(void*, const char*, ...);
        using Liberer = void (*)(void*);
        const auto reglages = reinterpret_cast<Reglages>(dlsym(gtk, "gtk_settings_get_default"));
        const auto lire = reinterpret_cast<Lire>(dlsym(gobject, "g_object_get"));
        const auto liberer = reinterpret_cast<Liberer>(dlsym(glib, "g_free"));
        void* r = reglages != nullptr ? reglages() : nullptr;
        if (r != nullptr && lire != nullptr && liberer != nullptr) {
            char* theme = nullptr;
            lire(r, "gtk-theme-name", &theme, static_cast<void*>(nullptr));
            nom = QString::fromUtf8(theme);
            liberer(theme);
        }
    }
    for (void* bibliotheque : {gtk, gobject, glib}) {
        if (bibliotheque != nullptr) {
            dlclose(bibliotheque); // only the count that NOLOAD took
        }
    }
    return nom;
}

} // namespace

bool contrasteEleveDemande(bool* inverse) {
    // GTK_THEME overrides the settings, a variant after a colon ("HighContrast:dark").
    QString theme = qEnvironmentVariable("GTK_THEME").section(u':', 0, 0);
    if (theme.isEmpty()) {
        theme = themeDeGtk();
    }
    const bool eleve = theme.startsWith(QLatin1String("HighContrast"), Qt::CaseInsensitive);
    if (inverse != nullptr) {
        *inverse = eleve && theme.endsWith(QLatin1String("Inverse"), Qt::CaseInsensitive);
    }
    return eleve;
}

QPalette paletteDeContrasteEleve(bool inverse) {
    const QColor fond = inverse ? QColor(Qt::black) : QColor(Qt::white);
    const QColor encre = inverse ? QColor(Qt::white) : QColor(Qt::black);
    QPalette p(encre, fond, encre, encre, encre, encre, fond);
    p.setColor(QPalette::Base, fond);
    p.setColor(QPalette::Window, fond);
    p.setColor(QPalette::Button, fond);
    p.setColor(QPalette::Highlight, encre);
    p.setColor(QPalette::HighlightedText, fond);
    p.setColor(QPalette::ToolTipBase, fond);
    p.setColor(QPalette::ToolTipText, encre);
    // Greyed, but readable all the same.
    const QColor grise = couleurLisible(QColor(0x80, 0x80, 0x80), fond);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        p.setColor(QPalette::Disabled, role, grise);
    }
    return p;
}
