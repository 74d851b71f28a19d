// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formstream_p.h"

#include "events.h"
#include "ownership.h"

#include <QFont>
#include <QSet>

using namespace Plat::FormStream;

namespace
{

// Limits of what a layout may hold.
constexpr int kMaxDepth = 32;
// Bounds the size of Font.Height: -1 to -1000 is accepted, 0 and positive numbers are not.
constexpr int kMaxFontPixels = 1000;

// Loads a layout in one pass, line by line. m_stack holds the open components with the root at the
// bottom: a property goes to the last entry, a "}" removes it, and emptying the stack sets
// m_rootDone. Lines take effect as they are read and nothing is rolled back, so after an error the
// root keeps what was set and created before it. An object serves for one run, since its state is
// not reset.
class TFormReader
{
public:
    TFormReader(const QString &text, QWidget *root) : m_text(text), m_root(root)
    {
        // Names the root's components already have count as taken, so a layout cannot add a second
        // component under one of them. Unnamed components cannot clash and are left out.
        for (QObject *o : Plat::ownedComponents(root))
            if (!o->objectName().isEmpty())
                m_names.insert(o->objectName());
    }

    void run()
    {
        int lineNo = 0;
        qsizetype pos = 0;
        const qsizetype n = m_text.size();
        // A byte order mark at the start is no part of the text.
        if (n > 0 && m_text.at(0) == QChar(0xfeff))
            pos = 1;
        while (pos < n) {
            qsizetype end = m_text.indexOf(QLatin1Char('\n'), pos);
            // The last line needs no line break; pos then becomes n + 1 and the loop ends. In a
            // file with CR LF line ends the CR stays in the line, where the lexer skips it as a
            // blank.
            if (end < 0)
                end = n;
            ++lineNo;
            handleLine(QStringView(m_text).mid(pos, end - pos), lineNo);
            pos = end + 1;
        }
        const int last = qMax(lineNo, 1);
        if (!m_rootDone && m_stack.isEmpty())
            throw EFormError(EFormError::Kind::NoComponent, last,
                             QStringLiteral("Das Layout enthält keine Komponente"));
        // Names the innermost open component and the line that opened it, as the end of the text
        // alone would not show where the brace is missing.
        if (!m_stack.isEmpty())
            throw EFormError(EFormError::Kind::Unclosed, last,
                             QStringLiteral("\"}\" fehlt: %1 aus Zeile %2 ist nicht "
                                            "abgeschlossen")
                                 .arg(m_stack.last().widget->objectName())
                                 .arg(m_stack.last().line));
    }

private:
    // An open component and the line of its opening brace, kept for the message about a missing
    // "}". The pointer does not own the widget.
    struct Open {
        QWidget *widget;
        int line;
    };

    void handleLine(QStringView s, int lineNo)
    {
        // Tokenizing comes before the check for the end of the layout, so blank lines and comments
        // may follow the root's "}". Malformed text there gets the lexer's own error and not
        // AfterEnd.
        const TTokens t = tokenize(s, lineNo);
        if (t.isEmpty())
            return;
        if (m_rootDone)
            throw EFormError(EFormError::Kind::AfterEnd, lineNo,
                             QStringLiteral("Unerwarteter Text nach dem Ende des "
                                            "Layouts: \"%1\"")
                                 .arg(excerpt(s.trimmed())));
        // The class, the name and the brace must share one line; a brace on a line of its own ends
        // as UnexpectedText.
        if (t.size() == 3 && t[0].kind == TToken::Ident && t[1].kind == TToken::Ident &&
            t[2].kind == TToken::Open) {
            openComponent(t[0].text, t[1].text, lineNo);
            return;
        }
        if (t.size() == 1 && t[0].kind == TToken::Close) {
            if (m_stack.isEmpty())
                throw EFormError(EFormError::Kind::StrayClose, lineNo,
                                 QStringLiteral("\"}\" ohne offene Komponente"));
            m_stack.removeLast();
            // Closing the root ends the layout: from here on a line with any token is an error, so
            // a second root cannot follow.
            if (m_stack.isEmpty())
                m_rootDone = true;
            return;
        }
        // Only the first two tokens are tested here, so that "Caption =" gets the more precise
        // MissingValue. The kind of the third token is left to applyProperty, which knows the
        // property's type.
        if (t[0].kind == TToken::Ident && t.size() >= 2 && t[1].kind == TToken::Equals) {
            if (m_stack.isEmpty())
                throw EFormError(EFormError::Kind::RootFirst, lineNo,
                                 QStringLiteral("Das Layout muss mit seiner "
                                                "Wurzelkomponente beginnen"));
            if (t.size() < 3)
                throw EFormError(EFormError::Kind::MissingValue, lineNo,
                                 QStringLiteral("Der Wert von %1 fehlt").arg(t[0].text.toString()));
            applyProperty(m_stack.last().widget, t[0].text, t[2], lineNo);
            return;
        }
        throw EFormError(EFormError::Kind::UnexpectedText, lineNo,
                         QStringLiteral("Unerwarteter Text \"%1\"").arg(excerpt(s.trimmed())));
    }

    // The lexer lets dots into identifiers for the sake of Font.Name, so class and component names
    // have to be checked for them separately.
    static bool isPlainName(QStringView s) { return !s.contains(QLatin1Char('.')); }

    void openComponent(QStringView cls, QStringView name, int lineNo)
    {
        if (!isPlainName(cls) || !isPlainName(name))
            throw EFormError(
                EFormError::Kind::BadName, lineNo,
                QStringLiteral("Ungültiger Name \"%1 %2\"").arg(excerpt(cls), excerpt(name)));
        // The first component is the caller's own widget: it is not created but only renamed, and
        // its class must match exactly, so a layout for a base class of the form is refused.
        if (m_stack.isEmpty()) {
            const QString expected = className(m_root);
            if (cls != expected)
                throw EFormError(EFormError::Kind::WrongRoot, lineNo,
                                 QStringLiteral("Falsche Wurzelklasse %1, erwartet %2")
                                     .arg(excerpt(cls), expected));
            m_root->setObjectName(name.toString());
            m_stack.append({m_root, lineNo});
            return;
        }
        // The root counts as a level: with 31 components open one more may be opened, with 32 it
        // is refused.
        if (m_stack.size() >= kMaxDepth)
            throw EFormError(
                EFormError::Kind::TooDeep, lineNo,
                QStringLiteral("Zu tief verschachtelt: höchstens %1 Ebenen").arg(kMaxDepth));
        const QString componentName = name.toString();
        if (m_names.contains(componentName))
            throw EFormError(EFormError::Kind::DuplicateName, lineNo,
                             QStringLiteral("Doppelter Komponentenname %1").arg(componentName));
        // The root is passed as the owner whatever the nesting; the enclosing component becomes
        // the parent only below.
        QWidget *w = TClassRegistry::create(cls.toLatin1(), m_root);
        if (!w)
            throw EFormError(EFormError::Kind::UnknownClass, lineNo,
                             QStringLiteral("Unbekannte Klasse %1").arg(excerpt(cls)));
        // Placed at once, so that it is freed with the root even if loading stops here.
        w->setObjectName(componentName);
        // setParent hides a widget, even one that was visible, so show has to come after it. Both
        // come before the component's properties are read, so a property that hides the control
        // still takes effect.
        w->setParent(m_stack.last().widget);
        w->show();
        m_names.insert(componentName);
        // Needs the object name set above, since the field is looked up by it. The field is thus
        // set before the component's properties are applied.
        bindField(w, lineNo);
        m_stack.append({w, lineNo});
    }

    // Sets the root's field named like the component, if it has one.
    void bindField(QWidget *w, int lineNo)
    {
        const QMetaObject *mo = m_root->metaObject();
        const int index = mo->indexOfProperty(w->objectName().toLatin1().constData());
        if (index < 0)
            return;
        const QMetaProperty p = mo->property(index);
        // A root property that merely shares the component's name, such as a read-only one or one
        // that holds no object pointer, is passed over without an error. Only a pointer field of
        // the wrong class stops the load.
        if (!p.isWritable() || !(p.metaType().flags() & QMetaType::PointerToQObject))
            return;
        const QMetaObject *wanted = p.metaType().metaObject();
        // The metaobject is null when the property's type does not supply one; the check is then
        // skipped and the result of the write decides.
        if (wanted && !w->metaObject()->inherits(wanted))
            throw EFormError(
                EFormError::Kind::FieldMismatch, lineNo,
                QStringLiteral("Die Komponente %1 ist ein %2, das Feld "
                               "des Formulars verlangt %3")
                    .arg(w->objectName(), className(w), QLatin1String(wanted->className())));
        // The component goes in as a plain QObject pointer, and write converts it to the
        // property's own pointer type, returning false if it cannot.
        if (!p.write(m_root, QVariant::fromValue(static_cast<QObject *>(w))))
            throw EFormError(
                EFormError::Kind::FieldMismatch, lineNo,
                QStringLiteral("Das Feld %1 lässt sich nicht setzen").arg(w->objectName()));
    }

    // Never returns, so callers use the value right after their check without a branch of their
    // own. The message shows the value as it was written, quotes included.
    [[noreturn]] static void badValue(int lineNo, QStringView name, const TToken &value,
                                      const QString &expected)
    {
        throw EFormError(EFormError::Kind::BadValue, lineNo,
                         QStringLiteral("Ungültiger Wert %1 für %2: %3 erwartet")
                             .arg(excerpt(value.text), name.toString(), expected));
    }

    void applyProperty(QWidget *w, QStringView fullName, const TToken &value, int lineNo)
    {
        // Splits at the first dot: "Font.Height" gives "Font" and "Height", while "Caption" gives
        // an empty part. A second dot stays in the part, which then matches nothing.
        const qsizetype dot = fullName.indexOf(QLatin1Char('.'));
        const QStringView name = dot < 0 ? fullName : fullName.left(dot);
        const QStringView part = dot < 0 ? QStringView() : fullName.mid(dot + 1);
        const QMetaObject *mo = w->metaObject();
        const int index = mo->indexOfProperty(name.toLatin1().constData());
        const QMetaProperty p = index >= 0 ? mo->property(index) : QMetaProperty();
        // An unknown name has index -1, which is below any first published index, so the test
        // stops before the invalid property is asked anything. The same comparison keeps out Qt's
        // own properties, objectName for example, and a dotted name is let through only for a
        // font.
        if (index < firstPublished(mo) || !p.isStored() || !p.isWritable() ||
            (dot >= 0 && !isFont(p)))
            throw EFormError(EFormError::Kind::UnknownProperty, lineNo,
                             QStringLiteral("Unbekannte Eigenschaft %1 von %2")
                                 .arg(excerpt(fullName), className(w)));
        QVariant v;
        // Fonts, events and enumerations are recognised first, because the switch at the end
        // handles just the three plain built-in types.
        if (isFont(p)) {
            v = fontValue(w, p, fullName, part, value, lineNo);
        } else if (isEvent(p)) {
            if (value.kind != TToken::Ident)
                badValue(lineNo, name, value, QStringLiteral("ein Methodenname"));
            // The method is looked up in the root and not in w: a button's event names a method of
            // the form that holds it.
            const TNotifyEvent ev = TNotifyEvent::fromName(m_root, value.text.toLatin1());
            if (!ev.isAssigned())
                throw EFormError(EFormError::Kind::UnknownMethod, lineNo,
                                 QStringLiteral("Unbekannte Methode %1 für %2: das "
                                                "Formular hat keine solche Methode")
                                     .arg(excerpt(value.text), name.toString()));
            v = QVariant::fromValue(ev);
        } else if (isEnum(p)) {
            bool ok = false;
            // Only a key is accepted; a number leaves ok false even if it equals a value of the
            // enumeration. ok is needed because keyToValue returns -1 for an unknown key, and -1
            // can also be a real value.
            const int e = value.kind == TToken::Ident
                              ? p.enumerator().keyToValue(value.text.toLatin1().constData(), &ok)
                              : 0;
            if (!ok)
                badValue(
                    lineNo, name, value,
                    QStringLiteral("ein Wert von %1").arg(QLatin1String(p.enumerator().name())));
            v = QVariant(e);
        } else {
            switch (p.metaType().id()) {
            case QMetaType::Int:
                if (value.kind != TToken::Int)
                    badValue(lineNo, name, value, QStringLiteral("eine ganze Zahl"));
                v = QVariant(value.number);
                break;
            case QMetaType::Bool:
                // The comparison is case-sensitive, so "true" is refused.
                if (value.kind != TToken::Ident ||
                    (value.text != QLatin1String("True") && value.text != QLatin1String("False")))
                    badValue(lineNo, name, value, QStringLiteral("True oder False"));
                v = QVariant(value.text == QLatin1String("True"));
                break;
            case QMetaType::QString:
                if (value.kind != TToken::Str)
                    badValue(lineNo, name, value, QStringLiteral("ein Text in Anführungszeichen"));
                v = QVariant(value.string);
                break;
            // Flag types end here as well, since isEnum leaves them out.
            default:
                throw EFormError(EFormError::Kind::UnstorableType, lineNo,
                                 QStringLiteral("Die Eigenschaft %1 von %2 hat einen "
                                                "Typ, den ein Layout nicht setzen kann")
                                     .arg(name.toString(), className(w)));
            }
        }
        // The type fits by now, so a false result means the property system did not take the
        // value.
        if (!p.write(w, v))
            throw EFormError(EFormError::Kind::BadValue, lineNo,
                             QStringLiteral("Der Wert %1 für %2 wird nicht angenommen")
                                 .arg(excerpt(value.text), name.toString()));
    }

    // A font's Name or Height, applied to the font the control has now.
    QVariant fontValue(QWidget *w, const QMetaProperty &p, QStringView fullName, QStringView part,
                       const TToken &value, int lineNo)
    {
        // Starts from the present font because Name and Height arrive on separate lines: each
        // changes its own part and keeps what the other line has set.
        QFont f = p.read(w).value<QFont>();
        if (part == QLatin1String("Name")) {
            if (value.kind != TToken::Str || value.string.isEmpty())
                badValue(lineNo, fullName, value,
                         QStringLiteral("ein Schriftname in Anführungszeichen"));
            f.setFamily(value.string);
        } else if (part == QLatin1String("Height")) {
            // The lower bound also makes the negation below harmless: the smallest int, which has
            // no positive counterpart, is refused here.
            if (value.kind != TToken::Int || value.number >= 0 || value.number < -kMaxFontPixels)
                badValue(lineNo, fullName, value,
                         QStringLiteral("eine negative Zahl (Zeichenhöhe in Pixeln, höchstens %1)")
                             .arg(kMaxFontPixels));
            // Height -12 becomes a pixel size of 12. The writer puts the minus back.
            f.setPixelSize(-value.number);
        } else if (part.isEmpty()) {
            // Reached for a bare "Font = ..." and also for "Font." with nothing after the dot.
            throw EFormError(EFormError::Kind::UnknownProperty, lineNo,
                             QStringLiteral("Eine Schrift wird als %1.Name und %1.Height "
                                            "gespeichert")
                                 .arg(fullName.toString()));
        } else {
            throw EFormError(EFormError::Kind::UnknownProperty, lineNo,
                             QStringLiteral("Unbekannte Eigenschaft %1 von %2")
                                 .arg(excerpt(fullName), className(w)));
        }
        return QVariant::fromValue(f);
    }

    // A reference, not a copy: the text must live as long as the reader. readForm uses the reader
    // within a single expression, so its argument lasts long enough.
    const QString &m_text;
    QWidget *m_root;
    // Innermost component last. It is empty both before the root opens and after it closes;
    // m_rootDone tells the two apart.
    QList<Open> m_stack;
    QSet<QString> m_names;
    bool m_rootDone = false;
};

// The font the layouts are designed in, and the family it stands for in this program.
constexpr char kDesignFontFamily[] = "MS Sans Serif";
constexpr char kDesignFontSubstitute[] = "DejaVu Sans";

// Makes the design's font stand for its substitute wherever the program asks for it, so
// the window looks alike on every machine that has the substitute (the package depends
// on it). Where it is missing, fontconfig's choice for the name applies. Calling it again
// does nothing.
void mapDesignFonts()
{
    const QString design = QString::fromLatin1(kDesignFontFamily);
    const QString substitute = QString::fromLatin1(kDesignFontSubstitute);
    if (!QFont::substitutes(design).contains(substitute))
        QFont::insertSubstitution(design, substitute);
}

} // namespace

void Plat::readForm(const QString &text, QWidget *root)
{
    if (!root)
        throw EFormError(EFormError::Kind::NoForm, 0,
                         QStringLiteral("Kein Formular, in das das Layout geladen werden kann"));
    // Done before the first line is read, so fonts set by this layout already find the substitute.
    // The substitution holds for the whole program and stays even if loading fails.
    mapDesignFonts();
    TFormReader(text, root).run();
}
