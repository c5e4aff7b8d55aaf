// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The end of the game: the close of its window ends it at once, whatever is going on.

#include "Fin.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

bool fini = false;

// The atom named nom on the X server, or none.
xcb_atom_t atome(xcb_connection_t* connexion, const char* nom) {
    const xcb_intern_atom_cookie_t demande =
        xcb_intern_atom(connexion, 0, static_cast<std::uint16_t>(std::strlen(nom)), nom);
    xcb_intern_atom_reply_t* reponse = xcb_intern_atom_reply(connexion, demande, nullptr);
    xcb_atom_t a = XCB_ATOM_NONE;
    if (reponse != nullptr) {
        a = reponse->atom;
    }
    std::free(reponse);
    return a;
}

// The window manager asks a window to close with WM_DELETE_WINDOW; Qt drops the request
// when a modal dialog blocks the window, and it is the window's close that is wanted.
class FiltreX11 : public QAbstractNativeEventFilter {
public:
    FiltreX11() {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 == nullptr || x11->connection() == nullptr) {
            return; // Wayland, or offscreen: a close is never held back there
        }
        protocoles = atome(x11->connection(), "WM_PROTOCOLS");
        suppression = atome(x11->connection(), "WM_DELETE_WINDOW");
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (suppression == XCB_ATOM_NONE || type != "xcb_generic_event_t") {
            return false;
        }
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if ((e->response_type & 0x7F) != XCB_CLIENT_MESSAGE) {
            return false;
        }
        const auto* m = static_cast<const xcb_client_message_event_t*>(message);
        if (m->format != 32 || m->type != protocoles || m->data.data32[0] != suppression) {
            return false;
        }
        QWidget* modal = QApplication::activeModalWidget();
        for (QWidget* fenetre : QApplication::topLevelWidgets()) {
            if (modal != nullptr && fenetre != modal && fenetre->internalWinId() == m->window) {
                // Once the event is handled: the window's close ends the dialog's loop.
                QMetaObject::invokeMethod(
                    fenetre,
                    [f = QPointer<QWidget>(fenetre)] {
                        if (f != nullptr) {
                            f->close();
                        }
                    },
                    Qt::QueuedConnection);
                return true;
            }
        }
        return false;
    }

private:
    xcb_atom_t protocoles = XCB_ATOM_NONE;
    xcb_atom_t suppression = XCB_ATOM_NONE;
};

} // namespace

void finirLeJeu() {
    fini = true;
    for (QWidget* fenetre : QApplication::topLevelWidgets()) {
        if (auto* dialogue = qobject_cast<QDialog*>(fenetre); dialogue && dialogue->isVisible()) {
            dialogue->reject();
        }
    }
    // Every loop: the dialog's, the application's, and any a box would start later
    // returns at once.
    QCoreApplication::exit(0);
}

bool jeuFini() {
    return fini;
}

namespace {

class SansSaisie : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override { return e->isInputEvent(); }
};

} // namespace

TacheLongue::TacheLongue() : sansSaisie(std::make_unique<SansSaisie>()) {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->installEventFilter(sansSaisie.get());
    }
}

TacheLongue::~TacheLongue() = default; // the filter leaves the application as it goes

bool TacheLongue::aInterrompre() {
    // The clock is read once in a few thousand steps: a load takes a hundred million.
    if (++pas % 4096 == 0) {
        const auto maintenant = std::chrono::steady_clock::now();
        if (maintenant - dernier >= std::chrono::milliseconds(100)) {
            dernier = maintenant;
            QCoreApplication::processEvents();
        }
    }
    return fini;
}

FermetureSousUnDialogue::FermetureSousUnDialogue() : filtre(std::make_unique<FiltreX11>()) {
    if (qGuiApp != nullptr) {
        qGuiApp->installNativeEventFilter(filtre.get());
    }
}

FermetureSousUnDialogue::~FermetureSousUnDialogue() {
    if (qGuiApp != nullptr) {
        qGuiApp->removeNativeEventFilter(filtre.get());
    }
}
