#pragma once
// Small handler objects for the tests: they count OnChange calls and can write back to
// the panel that called them, or throw.

#include "UBitPanel.h"
#include "events.h"

#include <QObject>
#include <functional>
#include <stdexcept>

class ChangeCounter : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
    QList<QObject *> senders;
    std::function<void(QObject *)> action;

    TNotifyEvent event() { return TNotifyEvent::fromName(this, "Change"); }

public slots:
    void Change(QObject *Sender)
    {
        ++calls;
        senders.append(Sender);
        if (action)
            action(Sender);
    }
};
