// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Event references of the component layer. An event is a method reference: a target
// object and one of its slots, called with the sender. Handlers are slots of the form
// void Name(QObject *Sender), so a reference knows its method's name, which is what a
// stored layout keeps.

#include <QByteArray>
#include <QMetaMethod>
#include <QObject>
#include <QPointer>

class TNotifyEvent
{
public:
    TNotifyEvent() = default;
    // Refers to the slot of target with the given name taking one QObject*.
    // Gives an empty reference when target has no such slot.
    static TNotifyEvent fromName(QObject *target, QByteArrayView methodName);

    bool isAssigned() const { return !m_target.isNull() && m_method.isValid(); }
    explicit operator bool() const { return isAssigned(); }
    QObject *target() const { return m_target.data(); }
    QByteArray methodName() const { return isAssigned() ? m_method.name() : QByteArray(); }

    // Calls the handler with the sender; does nothing when empty. An exception thrown by
    // the handler passes on to the caller.
    void operator()(QObject *sender) const;

private:
    TNotifyEvent(QObject *target, const QMetaMethod &method) : m_target(target), m_method(method) {}

    QPointer<QObject> m_target;
    QMetaMethod m_method;
};

Q_DECLARE_METATYPE(TNotifyEvent)
