#include "checks.h"

QString describeObject(const QObject *o)
{
    if (!o)
        return QStringLiteral("(null)");
    if (!o->objectName().isEmpty())
        return o->objectName();
    const QObject *owner = o->parent();
    return QStringLiteral("%1/%2").arg(owner ? describeObject(owner) : QStringLiteral("?"),
                                       QString::fromLatin1(o->metaObject()->className()));
}
