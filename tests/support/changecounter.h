// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A handler object for OnChange events, shared by the tests and the benchmarks: it counts
// its calls, keeps the senders, and can run an action from inside the notification (write
// back to the panel that called it, look at it, or throw).

#include "events.h"

#include <QList>
#include <QObject>
#include <functional>

class ChangeCounter : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
    // Off in the benchmarks, where a list growing with every iteration would be measured too.
    bool keepSenders = true;
    QList<QObject *> senders;
    std::function<void(QObject *)> action;

    // A method reference to Change, to bind as a component's OnChange.
    TNotifyEvent event() { return TNotifyEvent::fromName(this, "Change"); }

public slots:
    void Change(QObject *Sender)
    {
        ++calls;
        if (keepSenders)
            senders.append(Sender);
        if (action)
            action(Sender);
    }
};
