// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game as main makes it, its window closed while something goes on over it: Qt's
// own open dialog, shown by "Nouveau jeu"; with --boite, the box that answers that
// dialog when it is cancelled; with --charger LIST, the load of LIST, which the dialog
// answered. It prints "montre CLASS MS" whenever a dialog or a box shows and "charge MS"
// as the load begins, MS the time since the epoch in milliseconds, and the window's
// title at the end of the load. With --demander, once the dialog, the box or the load
// has been on for half a second, it asks the window manager to close the main window,
// as a task bar does (_NET_CLOSE_WINDOW), on a connection of its own to the X server,
// and prints "fermee MS"; otherwise the script that runs it closes the window through
// the compositor.

#include "Application.h"
#include "BoitesScriptees.h"
#include "DM.h"
#include "UnPeuApres.h"
#include "View.h"

#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <xcb/xcb.h>

namespace {

long long maintenant() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// What a task bar sends the window manager to close a window.
void demanderLaFermetureDe(xcb_window_t fenetre) {
    xcb_connection_t* connexion = xcb_connect(nullptr, nullptr);
    const char nom[] = "_NET_CLOSE_WINDOW";
    xcb_intern_atom_reply_t* atome = xcb_intern_atom_reply(
        connexion, xcb_intern_atom(connexion, 0, sizeof nom - 1, nom), nullptr);
    if (atome != nullptr) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = fenetre;
        message.type = atome->atom;
        message.data.data32[1] = 2; // from a pager or a task bar
        std::free(atome);
        const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(connexion)).data->root;
        std::printf("fermee %lld\n", maintenant());
        std::fflush(stdout);
        xcb_send_event(connexion, 0, racine,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        // A round trip, so that the server has the request before the connection goes.
        std::free(xcb_get_input_focus_reply(connexion, xcb_get_input_focus(connexion), nullptr));
    }
    xcb_disconnect(connexion);
}

// Says what shows, and asks the close once the dialog or the box has.
class Temoin : public QObject {
public:
    Temoin(QWidget& fenetre, bool boite, bool demander)
        : fenetre(fenetre), boite(boite), demander(demander) {}

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() != QEvent::Show || qobject_cast<QDialog*>(objet) == nullptr) {
            return false;
        }
        std::printf("montre %s %lld\n", objet->metaObject()->className(), maintenant());
        std::fflush(stdout);
        auto* dialogue = qobject_cast<QFileDialog*>(objet);
        if (boite && dialogue != nullptr) {
            QTimer::singleShot(300, dialogue, &QDialog::reject); // the box comes next
        } else if (demander && !demandee && (dialogue != nullptr) != boite) {
            demandee = true;
            QTimer::singleShot(500, [this] { demanderLaFermeture(); });
        }
        return false;
    }

private:
    void demanderLaFermeture() {
        demanderLaFermetureDe(static_cast<xcb_window_t>(fenetre.winId()));
    }

    QWidget& fenetre;
    bool boite;
    bool demander;
    bool demandee = false;
};

} // namespace

int main(int argc, char** argv) {
    bool boite = false, demander = false;
    const char* liste = nullptr;
    for (int i = 1; i < argc; ++i) {
        boite = boite || std::strcmp(argv[i], "--boite") == 0;
        demander = demander || std::strcmp(argv[i], "--demander") == 0;
        if (std::strcmp(argv[i], "--charger") == 0 && i + 1 < argc) {
            liste = argv[++i];
        }
    }
    TApplication application(argc, argv);
    std::unique_ptr<BoitesScriptees> boites;
    if (liste != nullptr) {
        boites = std::make_unique<BoitesScriptees>();
        boites->fichiers.append(QString::fromLocal8Bit(liste));
    }
    Tecran fenetre;
    TDM1 module(fenetre);
    Temoin temoin(fenetre, boite, demander && liste == nullptr);
    qApp->installEventFilter(&temoin);
    fenetre.show();
    unPeuApresLAffichage(fenetre, [&] {
        std::thread demande;
        if (liste != nullptr) {
            std::printf("charge %lld\n", maintenant());
            std::fflush(stdout);
            if (demander) { // from a thread that a busy window cannot hold back
                demande = std::thread([f = static_cast<xcb_window_t>(fenetre.winId())] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(500));
                    demanderLaFermetureDe(f);
                });
            }
        }
        fenetre.B_charger->click();
        if (demande.joinable()) {
            demande.join();
        }
        if (liste != nullptr) {
            std::printf("titre %s\n", fenetre.windowTitle().toUtf8().constData());
            std::fflush(stdout);
        }
    });
    return application.executer();
}
