// SPDX-FileCopyrightText: 2026 The Tarvello developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's non-visual parts: the open dialog and the timers of the comment.
#pragma once

#include "Dialogues.h"
#include "Minuterie.h"

#include <QObject>
#include <memory>

class TDM1 : public QObject {
    Q_OBJECT

public:
    TDM1();
    ~TDM1() override;

    std::unique_ptr<TDialogueOuvrir> opendia;
    TMinuterie* Timer_start;
    TMinuterie* Timer_stop;

    void Timer_startTimer();
    void Timer_stopTimer();
};
