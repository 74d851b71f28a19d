// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "checks.h"

// Names an object by climbing through unnamed parents until one has a name or the chain ends, so
// an unnamed, parentless QWidget gives "?/QWidget".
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
