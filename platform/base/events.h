// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Event references of the component layer. An event is a method reference: a target
// object and one of its methods of the form void Name(QObject *Sender), called with the
// sender. Code binds a method directly, TNotifyEvent(this, &TClass::Name), so the compiler
// checks it and a reader follows it; a layout binds by name (fromName), since a stored
// layout holds names, and then the method must be a slot. Only a reference bound by name
// knows its method's name, which is what a stored layout keeps.

#include <QByteArray>
#include <QMetaMethod>
#include <QObject>
#include <QPointer>
#include <functional>
#include <type_traits>

class TNotifyEvent
{
public:
    TNotifyEvent() = default;
    // Refers to a method of target, bound directly.
    template <typename T>
    TNotifyEvent(T *target, void (T::*method)(QObject *))
        : m_target(target), m_call([target, method](QObject *sender) { (target->*method)(sender); })
    {
        static_assert(std::is_base_of_v<QObject, T>, "a handler's target is a QObject");
    }
    // Refers to the slot of target with the given name taking one QObject*.
    // Gives an empty reference when target has no such slot.
    static TNotifyEvent fromName(QObject *target, QByteArrayView methodName);

    bool isAssigned() const { return !m_target.isNull() && (m_method.isValid() || m_call); }
    explicit operator bool() const { return isAssigned(); }
    QObject *target() const { return m_target.data(); }
    // The name of a method bound by name; empty for one bound directly.
    QByteArray methodName() const
    {
        return isAssigned() && m_method.isValid() ? m_method.name() : QByteArray();
    }

    // Calls the handler with the sender; does nothing when empty. An exception thrown by
    // the handler passes on to the caller.
    void operator()(QObject *sender) const;

private:
    TNotifyEvent(QObject *target, const QMetaMethod &method) : m_target(target), m_method(method) {}

    QPointer<QObject> m_target;
    QMetaMethod m_method;
    std::function<void(QObject *)> m_call;
};

Q_DECLARE_METATYPE(TNotifyEvent)
