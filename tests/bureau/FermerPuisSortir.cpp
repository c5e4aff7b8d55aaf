// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game as main makes it, whose window closes itself once the platform has shown it,
// as a player's click on the title bar's cross closes it: the same close event, then
// the end of the event loop and of everything the game made. It prints "fermee" and
// the time since the epoch, in milliseconds, when it asks for the close, so that
// the script that runs it can tell how long the process took to end after it.

#include "Application.h"
#include "DM.h"
#include "UnPeuApres.h"
#include "View.h"

#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

// With --bloquer, what Qt's Wayland platform does one time in a hundred: the end of
// the application object waits for ever.
class SansFin : public QObject {
public:
    using QObject::QObject;
    ~SansFin() override {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    const bool bloquer = argc > 1 && std::strcmp(argv[1], "--bloquer") == 0;
    TApplication application(argc, argv);
    if (bloquer) {
        new SansFin(qApp); // the application deletes it as it goes
    }
    Tecran fenetre;
    TDM1 module(fenetre);
    fenetre.show();
    auto fermer = [&] {
        const auto maintenant = std::chrono::system_clock::now().time_since_epoch();
        std::printf("fermee %lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(maintenant).count()));
        std::fflush(stdout);
        fenetre.close();
    };
    unPeuApresLAffichage(fenetre, [&] { fermer(); });
    return application.executer();
}
