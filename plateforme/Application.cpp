// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"

#include "Couleurs.h"
#include "Polices.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QSettings>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <xcb/xcb.h>

namespace {

template <typename T> using Reponse = std::unique_ptr<T, decltype(&std::free)>;

// The address of the accessibility bus, where the X server's root window gives it (the
// desktop's bus launcher puts it there), or nothing.
QByteArray busDAccessibiliteDeX(xcb_connection_t* x, int numeroDEcran) {
    if (xcb_connection_has_error(x) != 0) {
        return {};
    }
    static constexpr char nom[] = "AT_SPI_BUS";
    const Reponse<xcb_intern_atom_reply_t> atome(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, sizeof nom - 1, nom), nullptr), &std::free);
    xcb_screen_iterator_t ecran = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < numeroDEcran && ecran.rem > 0; ++i) {
        xcb_screen_next(&ecran);
    }
    if (atome == nullptr || atome->atom == XCB_ATOM_NONE || ecran.rem == 0) {
        return {};
    }
    const Reponse<xcb_get_property_reply_t> propriete(
        xcb_get_property_reply(
            x, xcb_get_property(x, 0, ecran.data->root, atome->atom, XCB_ATOM_STRING, 0, 1024),
            nullptr),
        &std::free);
    if (propriete == nullptr || propriete->format != 8) {
        return {};
    }
    return {static_cast<const char*>(xcb_get_property_value(propriete.get())),
            xcb_get_property_value_length(propriete.get())};
}

// Where the session has no D-Bus of its own (a bare X session, ssh -X), libdbus and
// GLib would start one the first time Qt or GTK asks for it, through dbus-launch,
// which leaves ~/.dbus behind and a daemon running: the game asks for no bus instead,
// with an address that names none. The accessibility bus Qt then finds where the X
// server gives its address, as a screen reader's desktop does, since it cannot ask
// the session bus for it. Returns the connection to the X server, if any, for Qt's to
// replace.
std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> sansBusLance() {
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> x(nullptr, &xcb_disconnect);
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return x;
    }
    if (!qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS")) {
        int numeroDEcran = 0;
        x.reset(xcb_connect(nullptr, &numeroDEcran));
        if (const QByteArray adresse = busDAccessibiliteDeX(x.get(), numeroDEcran);
            !adresse.isEmpty()) {
            qputenv("AT_SPI_BUS_ADDRESS", adresse);
        }
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    return x;
}

// Every thread Qt starts (its X event queue, its D-Bus connection, the file dialog's
// pool) would get an allocator arena of its own, and each arena holds 64 MiB of address
// space from its first allocation: eight of them took 512 MiB, which an address-space
// limit counts as used, and which left a load no room under a limit that had plenty.
// The game's work is on one thread; Qt's others allocate little, and share one arena.
bool unSeulTas() {
    return mallopt(M_ARENA_MAX, 1) == 1;
}

// The game saves nothing, but Qt's file dialog keeps its history and last folder in the
// player's settings (~/.config/QtProject.conf) and starts from them next time. Every
// user setting is looked for under a path that cannot be a folder, so nothing is read
// and nothing written, as root too; the dialog's folder is the game's to remember,
// for one run.
void sansReglages() {
    const QString nullePart = QStringLiteral("/dev/null");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nullePart);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nullePart);
}

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : tasUnique(unSeulTas()), serveurX(sansBusLance()),
      application(std::make_unique<TApplicationQt>(argc, argv)) {
    serveurX.reset();
    sansReglages();
    // Qt's own dialogs on every desktop. A platform theme's, GTK's file chooser under
    // GNOME, saves what it saw in dconf and the lists opened in recently-used.xbel; and
    // a file dialog makes its native helper as it is made, before any option of its own
    // is read, so only the application can say it early enough.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication::setApplicationName(QStringLiteral("tarvello"));
    // No display name: Qt would add it to every title, and the caption is the game's.
    QGuiApplication::setDesktopFileName(idDuJeu);
    // The installed theme's icon, or the one built in for a game run from its build tree.
    QApplication::setWindowIcon(
        QIcon::fromTheme(idDuJeu, QIcon(QStringLiteral(":/icones/%1.png").arg(idDuJeu))));
    QLocale::setDefault(langueDuJeu);
    if (traduction.load(langueDuJeu, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&traduction);
    }
    installerPolices();
    // Every text readable on its background, in the theme's colours or in those of the
    // high contrast the desktop asks for, which Qt's GTK theme does not follow.
    bool inverse = false;
    QApplication::setPalette(contrasteEleveDemande(&inverse)
                                 ? paletteDeContrasteEleve(inverse)
                                 : paletteLisible(QApplication::palette()));
}

int TApplication::executer() {
    code = QApplication::exec();
    return code;
}

TApplication::~TApplication() {
    // Qt's platform goes with its application object and waits there for its threads:
    // on Wayland, one in a hundred times, for one that waits on the compositor for
    // ever, and a player would keep a process with no window. Everything of the game's
    // is gone by then; past half a second the process ends as it would have.
    std::mutex verrou;
    std::condition_variable signal;
    bool partie = false;
    std::thread garde;
    try {
        garde = std::thread([&, c = code] {
            std::unique_lock attente(verrou);
            if (!signal.wait_for(attente, std::chrono::milliseconds(500), [&] { return partie; })) {
                std::fflush(nullptr);
                std::_Exit(c);
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: the application ends as Qt ends it.
    }
    application.reset();
    if (garde.joinable()) {
        {
            const std::lock_guard fin(verrou);
            partie = true;
        }
        signal.notify_one();
        garde.join();
    }
}

void TApplication::fixerSurMemoireEpuisee(std::function<void()> action) {
    application->surMemoireEpuisee = std::move(action);
}

bool TApplicationQt::notify(QObject* destinataire, QEvent* evenement) {
    try {
        return QApplication::notify(destinataire, evenement);
    } catch (const std::bad_alloc&) {
        if (!enTrainDeLeDire && surMemoireEpuisee) {
            enTrainDeLeDire = true;
            try {
                surMemoireEpuisee();
            } catch (const std::bad_alloc&) {
                // Not even a box to say it: the game goes on all the same.
            }
            enTrainDeLeDire = false;
        }
        return false;
    }
}
