// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The end of the game: the close of its window ends it at once, whatever is going on,
// a dialog or a message box open, a long list being loaded, and nothing shows after it.
#pragma once

#include <chrono>
#include <memory>

class QAbstractNativeEventFilter;
class QObject;

// Ends the game: the dialogs and boxes open are closed, none opens from now on, and every
// event loop ends, a dialog's as the application's. Nothing is saved, so nothing is lost.
void finirLeJeu();
bool jeuFini();

// A long task run on the window's thread, a load, which asks aInterrompre after each of
// its steps: every tenth of a second or so, the window system's events reach the
// windows, which draw and see a close as it comes. The player's input is not taken
// while the task lasts: a click or a key would act on a game half made.
class TacheLongue {
public:
    TacheLongue();
    ~TacheLongue();
    TacheLongue(const TacheLongue&) = delete;
    TacheLongue& operator=(const TacheLongue&) = delete;

    // True once the game is ending: the task stops where it stands.
    bool aInterrompre();

private:
    std::unique_ptr<QObject> sansSaisie;
    unsigned pas = 0;
    std::chrono::steady_clock::time_point dernier = std::chrono::steady_clock::now();
};

// For as long as it lives, a close of a window that a modal dialog blocks ends the game
// too: Qt ignores such a close on X11, and the game would wait for the dialog's answer.
class FermetureSousUnDialogue {
public:
    FermetureSousUnDialogue();
    ~FermetureSousUnDialogue();
    FermetureSousUnDialogue(const FermetureSousUnDialogue&) = delete;
    FermetureSousUnDialogue& operator=(const FermetureSousUnDialogue&) = delete;

private:
    std::unique_ptr<QAbstractNativeEventFilter> filtre;
};
