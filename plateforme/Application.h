// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The application object: Qt's, speaking French whatever the desktop's language, with
// the game's name, icon and desktop entry, and the fonts its window names.
#pragma once

#include <QApplication>
#include <QLocale>
#include <QTranslator>
#include <functional>
#include <memory>

// The name the player sees, in the title bar and on message boxes.
inline const QString nomDuJeu = QStringLiteral("Tarvello");
// The language of the game and of Qt's dialogs, whatever the desktop's.
inline const QLocale langueDuJeu(QLocale::French, QLocale::France);
// The desktop entry, which task bars tie the window to.
inline const QString idDuJeu = QStringLiteral("org.tarvello.Tarvello");

// Qt's application object, which lets no shortage of memory in an event handler end
// the game: Qt is not made to carry an exception through its event loop, which would
// abort, so it stops here, where nothing of Qt's is left half done.
class TApplicationQt : public QApplication {
    Q_OBJECT

public:
    using QApplication::QApplication;

    bool notify(QObject* destinataire, QEvent* evenement) override;

    // Says that memory ran out; a shortage while it says so is let go.
    std::function<void()> surMemoireEpuisee;

private:
    bool enTrainDeLeDire = false;
};

struct xcb_connection_t;

class TApplication {
public:
    TApplication(int& argc, char** argv);
    // The process ends at most half a second after Qt's application begins to go,
    // whatever Qt's threads wait for; what comes after, in a test's main, is not cut.
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    int executer();

    // Runs when memory ran out in the handling of an event: the game goes on after it.
    void fixerSurMemoireEpuisee(std::function<void()> action);

private:
    int code = 0; // what executer returned, which the process ends with
    // Set before Qt starts a thread: see unSeulTas.
    [[maybe_unused]] bool tasUnique;
    // Held until Qt's application has its own: an X server resets when its last client
    // goes, and forgets what its root window said.
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> serveurX;
    std::unique_ptr<TApplicationQt> application;
    QTranslator traduction; // outlives the application, and leaves it when it goes
};
