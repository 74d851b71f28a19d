// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "events.h"

TNotifyEvent TNotifyEvent::fromName(QObject *target, QByteArrayView methodName)
{
    if (!target || methodName.isEmpty())
        return {};
    const QByteArray signature = methodName.toByteArray() + "(QObject*)";
    const QMetaObject *mo = target->metaObject();
    const int index = mo->indexOfMethod(signature.constData());
    if (index < 0)
        return {};
    const QMetaMethod method = mo->method(index);
    if (method.methodType() != QMetaMethod::Slot && method.methodType() != QMetaMethod::Method)
        return {};
    return TNotifyEvent(target, method);
}

// A method bound directly is called as it is; one bound by name goes straight to the
// target's generated dispatcher. Either way no frame of the toolkit lies between the
// caller and the handler, and an exception reaches the caller intact.
void TNotifyEvent::operator()(QObject *sender) const
{
    if (!isAssigned())
        return;
    if (m_call) {
        m_call(sender);
        return;
    }
    void *args[] = {nullptr, &sender};
    m_target->qt_metacall(QMetaObject::InvokeMetaMethod, m_method.methodIndex(), args);
}
