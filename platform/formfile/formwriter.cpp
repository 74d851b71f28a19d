// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formstream_p.h"

#include "events.h"
#include "ownership.h"

#include <QFontInfo>
#include <QHash>
#include <QSet>

using namespace Plat::FormStream;

namespace
{

// Turns a form and its components into layout text in two steps. The constructor of TFormWriter
// sorts the root's components into m_inside by the widget that contains them, then run walks that
// map depth-first from the root and appends to m_out. Within a block the plain values come first,
// then the bound events, then the nested components. quoted writes texts with the escapes that the
// lexer decodes, so they read back unchanged. A value that cannot be stored raises EFormError, so
// the caller never gets half a layout.
QString quoted(const QString &s)
{
    QString out;
    out.reserve(s.size() + 2);
    out += QLatin1Char('"');
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        const char16_t u = c.unicode();
        if (c == QLatin1Char('"')) {
            out += QStringLiteral("\\\"");
        } else if (c == QLatin1Char('\\')) {
            out += QStringLiteral("\\\\");
        } else if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\\n");
        } else if (c == QLatin1Char('\t')) {
            out += QStringLiteral("\\t");
        } else {
            // Control characters, and surrogates that do not form a pair, would not
            // survive a text file: they are written by number.
            bool escape = u < 0x20 || u == 0x7f;
            if (c.isHighSurrogate()) {
                // A proper pair is copied as it stands. The index moves past the low half here, or
                // the next round would take it for a lone surrogate and escape it.
                if (i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
                    out += c;
                    out += s.at(++i);
                    continue;
                }
                escape = true;
            } else if (c.isLowSurrogate()) {
                escape = true;
            }
            if (escape)
                out += QStringLiteral("\\u") +
                       QString::number(uint(u), 16).toUpper().rightJustified(4, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

// Works on a snapshot: the containers are settled in the constructor, so a component moved or
// deleted before run would be written in the wrong place or leave a dangling pointer. It owns none
// of the widgets.
class TFormWriter
{
public:
    explicit TFormWriter(const QWidget *root) : m_root(root)
    {
        // Each component goes into the block of the nearest widget above it that the
        // layout holds: the root or another of its components. One placed outside the
        // root altogether is written into the root.
        const QList<QObject *> owned = Plat::ownedComponents(root);
        // Filled completely before the second loop, because a container may come later in the list
        // than a component placed in it.
        QSet<const QWidget *> held;
        for (QObject *o : owned)
            if (auto *w = qobject_cast<QWidget *>(o))
                held.insert(w);
        for (QObject *o : owned) {
            auto *w = qobject_cast<QWidget *>(o);
            // Owned objects that are not widgets have no place on the form and are left out.
            if (!w)
                continue;
            const QWidget *container = w->parentWidget();
            // Skips widgets the layout does not hold: a label on a plain inner widget of an owned
            // panel goes into the panel's block. The climb ends at null for a component outside
            // the root.
            while (container && container != root && !held.contains(container))
                container = container->parentWidget();
            // Appending keeps the order of the owned list among the components of one container.
            m_inside[container ? container : root].append(w);
        }
    }

    QString run()
    {
        writeComponent(m_root, 0);
        return m_out;
    }

private:
    void line(int depth, const QString &text)
    {
        m_out += QString(2 * depth, QLatin1Char(' '));
        m_out += text;
        m_out += QLatin1Char('\n');
    }

    [[noreturn]] void unsupported(const QWidget *w, const QMetaProperty &p) const
    {
        throw EFormError(
            EFormError::Kind::UnstorableType, 0,
            QStringLiteral("Die Eigenschaft %1 von %2 (Typ %3) lässt sich "
                           "nicht im Layout speichern")
                .arg(QLatin1String(p.name()), w->objectName(), QLatin1String(p.typeName())));
    }

    void writeComponent(const QWidget *w, int depth)
    {
        line(depth, QStringLiteral("%1 %2 {").arg(className(w), w->objectName()));
        const QMetaObject *mo = w->metaObject();
        const int first = firstPublished(mo);
        QList<QMetaProperty> events;
        // A base class's properties have the lower indexes, so they come before those of the
        // derived class.
        for (int i = first; i < mo->propertyCount(); ++i) {
            const QMetaProperty p = mo->property(i);
            if (!p.isStored())
                continue;
            // Events are held back until all values are written; read in this order, the values
            // are applied while no handler is bound yet.
            if (isEvent(p))
                events.append(p);
            else
                writeValue(w, p, depth + 1);
        }
        for (const QMetaProperty &p : events) {
            const TNotifyEvent ev = p.read(w).value<TNotifyEvent>();
            // An unbound event is left out, since the syntax has no way to write an empty handler.
            if (!ev.isAssigned())
                continue;
            // Handlers are bound by name to the root on loading, so only the root's
            // methods can be stored.
            if (ev.target() != m_root)
                throw EFormError(EFormError::Kind::ForeignHandler, 0,
                                 QStringLiteral("Das Ereignis %1 von %2 zeigt nicht auf "
                                                "eine Methode des Formulars")
                                     .arg(QLatin1String(p.name()), w->objectName()));
            if (ev.methodName().isEmpty())
                throw EFormError(EFormError::Kind::UnnamedHandler, 0,
                                 QStringLiteral("Das Ereignis %1 von %2 ist an keine Methode "
                                                "mit Namen gebunden")
                                     .arg(QLatin1String(p.name()), w->objectName()));
            line(depth + 1, QStringLiteral("%1 = %2").arg(QLatin1String(p.name()),
                                                          QString::fromLatin1(ev.methodName())));
        }
        // A component without contents has no entry in the map; value then gives an empty list and
        // the recursion ends.
        for (const QWidget *c : m_inside.value(w))
            writeComponent(c, depth + 1);
        line(depth, QStringLiteral("}"));
    }

    void writeValue(const QWidget *w, const QMetaProperty &p, int depth)
    {
        const QString name = QLatin1String(p.name());
        const QVariant v = p.read(w);
        if (isFont(p)) {
            // A control that shows its parent's font stores none.
            if (w != m_root && !w->testAttribute(Qt::WA_SetFont))
                return;
            const QFont f = v.value<QFont>();
            // pixelSize is -1 for a font set in points, so QFontInfo supplies the pixel size of
            // the font actually used. A size of 12 is written as Height = -12.
            const int pixels = f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
            line(depth, QStringLiteral("%1.Name = %2").arg(name, quoted(f.family())));
            line(depth, QStringLiteral("%1.Height = %2").arg(name).arg(-pixels));
            return;
        }
        if (isEnum(p)) {
            // The key is null when the value matches no enumerator; the reader takes only keys, so
            // a bare number could not be loaded again.
            const char *key = p.enumerator().valueToKey(v.toInt());
            if (!key)
                unsupported(w, p);
            line(depth, QStringLiteral("%1 = %2").arg(name, QLatin1String(key)));
            return;
        }
        switch (p.metaType().id()) {
        case QMetaType::Int:
            line(depth, QStringLiteral("%1 = %2").arg(name).arg(v.toInt()));
            return;
        case QMetaType::Bool:
            line(depth, QStringLiteral("%1 = %2").arg(name, v.toBool() ? QStringLiteral("True")
                                                                       : QStringLiteral("False")));
            return;
        case QMetaType::QString:
            line(depth, QStringLiteral("%1 = %2").arg(name, quoted(v.toString())));
            return;
        default:
            unsupported(w, p);
        }
    }

    const QWidget *m_root;
    // Components by the widget whose block they are written in, already resolved to the root or
    // another component.
    QHash<const QWidget *, QList<const QWidget *>> m_inside;
    QString m_out;
};

} // namespace

QString Plat::writeForm(const QWidget *root)
{
    // No form gives an empty text and not an error, unlike readForm, which raises NoForm.
    if (!root)
        return QString();
    return TFormWriter(root).run();
}
