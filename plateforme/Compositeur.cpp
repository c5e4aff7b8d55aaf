// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Compositeur.h"

#include <QGuiApplication>
#include <cstring>
#include <wayland-client.h>

namespace {

void annonceGlobale(void* offert, wl_registry* /*registre*/, uint32_t /*nom*/,
                    const char* interface, uint32_t /*version*/) {
    // The compositor draws the title bar of whoever asks, through this interface; Qt
    // asks wherever it is offered.
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) {
        *static_cast<bool*>(offert) = true;
    }
}

void retraitGlobale(void* /*offert*/, wl_registry* /*registre*/, uint32_t /*nom*/) {}

const wl_registry_listener ecoute{annonceGlobale, retraitGlobale};

bool compositeurDessineLesTitres() {
    // A connection of its own, closed at once: Qt's own is not to be disturbed.
    wl_display* connexion = wl_display_connect(nullptr);
    if (connexion == nullptr) {
        return true; // no answer: nothing is drawn by the game where it cannot tell
    }
    bool offert = false;
    wl_registry* registre = wl_display_get_registry(connexion);
    wl_registry_add_listener(registre, &ecoute, &offert);
    const bool repondu = wl_display_roundtrip(connexion) >= 0;
    wl_registry_destroy(registre);
    wl_display_disconnect(connexion);
    return offert || !repondu;
}

} // namespace

bool titreADessinerSoiMeme() {
    // Qt's title bar of its own under such compositors draws a maximise button for any
    // window, and the request it makes of a window that cannot grow ends the game on
    // some of them (weston: a protocol error); so the window draws its own, without.
    static const bool aDessiner =
        QGuiApplication::platformName().startsWith(u"wayland") && !compositeurDessineLesTitres();
    return aDessiner;
}
