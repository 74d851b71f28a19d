// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formstream_p.h"

#include "events.h"

// What the writer and the reader share: the form error, and which properties a layout
// holds and how they are typed.

EFormError::EFormError(Kind kind, int line, const QString &message)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_line(line)
{
}

namespace Plat::FormStream
{

namespace
{
constexpr int kMaxQuoted = 40;
} // namespace

int firstPublished(const QMetaObject *mo)
{
    int first = mo->propertyCount();
    for (const QMetaObject *m = mo; m; m = m->superClass())
        if (m->className()[0] == 'T')
            first = m->propertyOffset();
    return first;
}

bool isEvent(const QMetaProperty &p)
{
    return p.metaType() == QMetaType::fromType<TNotifyEvent>();
}
bool isFont(const QMetaProperty &p)
{
    return p.metaType().id() == QMetaType::QFont;
}
bool isEnum(const QMetaProperty &p)
{
    return p.isEnumType() && !p.isFlagType();
}

QString className(const QObject *o)
{
    return QString::fromLatin1(o->metaObject()->className());
}

QString excerpt(QStringView s)
{
    QString out = s.left(kMaxQuoted).toString();
    for (QChar &c : out)
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    if (s.size() > kMaxQuoted)
        out += QStringLiteral("...");
    return out;
}

} // namespace Plat::FormStream
