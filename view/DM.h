// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's non-visual parts: the open dialog and the timers of the comment.
#pragma once

#include "Dialogues.h"
#include "Minuterie.h"

#include <QObject>
#include <memory>

class Tecran;

// Made after the window, which it is given: its dialog opens over the window, and its
// timers show and hide the window's comment. The window outlives it.
class TDM1 : public QObject {
    Q_OBJECT

public:
    explicit TDM1(Tecran& fenetre);
    ~TDM1() override;

    std::unique_ptr<TDialogueOuvrir> opendia;
    TMinuterie* Timer_start;
    TMinuterie* Timer_stop;

    void Timer_startTimer();
    void Timer_stopTimer();
};
