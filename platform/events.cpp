/*
 * Looks a handler up by name in the target's meta-object and later calls it directly.
 */
#include "events.h"

TNotifyEvent TNotifyEvent::fromName(QObject *target, QByteArrayView methodName)
{
    if (!target || methodName.isEmpty())
        return {};
    // The lookup compares normalised signatures, so there is no space before the asterisk.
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

void TNotifyEvent::operator()(QObject *sender) const
{
    if (!isAssigned())
        return;
    // Runs the handler in the caller's thread, before this returns.
    m_method.invoke(m_target.data(), Qt::DirectConnection, Q_ARG(QObject *, sender));
}
