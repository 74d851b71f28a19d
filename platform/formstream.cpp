/*
 * Turns a widget tree into an indented text layout and builds widgets back from such text, with
 * Qt's property system deciding what is stored. WriteForm first sorts the root's components into
 * the blocks of their containers, then writes the blocks recursively. ReadForm works line by line:
 * a line becomes tokens, its shape selects an action, and that action is applied at once to the
 * innermost open component. Both directions pick and type properties through the same helpers.
 * Component classes come from a process-wide registry, which must be filled before a layout using
 * them is read.
 */
#include "formstream.h"

#include "button.h"
#include "control.h"
#include "edit.h"
#include "events.h"
#include "label.h"
#include "panel.h"
#include "progressbar.h"

#include <QFontInfo>
#include <QHash>
#include <QMetaProperty>
#include <QSet>
#include <QVarLengthArray>
#include <limits>

EFormError::EFormError(int line, const QString &message)
    : std::runtime_error(message.toStdString()), m_line(line)
{
}

// ---------------------------------------------------------------------------------------
// Class registry

namespace
{

QHash<QByteArray, TClassRegistry::Factory> &factories()
{
    // A function-local static is built on first use, so a registration that runs during static
    // initialisation still finds a constructed map.
    static QHash<QByteArray, TClassRegistry::Factory> map;
    return map;
}

} // namespace

void TClassRegistry::Register(const QByteArray &className, Factory factory)
{
    // An empty name or a null factory is dropped silently, so Create() can call whatever it finds
    // without a check.
    if (className.isEmpty() || !factory)
        return;
    // insert() replaces an existing entry: the last registration of a name wins.
    factories().insert(className, factory);
}

QWidget *TClassRegistry::Create(const QByteArray &className, QWidget *owner)
{
    // The lookup is exact and case-sensitive. An unknown class gives nullptr, which the reader
    // reports as an error with its line number.
    const auto it = factories().constFind(className);
    return it == factories().constEnd() ? nullptr : (*it)(owner);
}

void RegisterPlatformClasses()
{
    // ReadForm does not call this itself, so it has to run before the first layout that contains
    // one of these classes is loaded.
    TClassRegistry::Register<TPanel>();
    TClassRegistry::Register<TLabel>();
    TClassRegistry::Register<TEdit>();
    TClassRegistry::Register<TButton>();
    TClassRegistry::Register<TProgressBar>();
}

// ---------------------------------------------------------------------------------------
// What both directions share: which properties are published and how they are typed.

namespace
{

// Counts the root as a level: with 32, components can be nested at most 31 deep below it. The
// reader checks this before it creates a widget.
constexpr int kMaxDepth = 32;
// Limits what the reader accepts for a font's Height, which is stored negative: -1000 to -1.
constexpr int kMaxFontPixels = 1000;
constexpr int kMaxQuoted = 40;

// The first property a layout stores: the first one declared in the least-derived
// class of the chain whose name starts with T, so that Qt's own properties stay out.
int firstPublished(const QMetaObject *mo)
{
    // Starting at the property count means that a class without a T class in its chain publishes
    // nothing: no index reaches this value.
    int first = mo->propertyCount();
    // The walk goes from the most derived class upwards and overwrites the result at each T class,
    // so the last one met, the least derived, decides. Everything declared from there down is
    // published, including properties of classes in between.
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
    // Flag types are left out because a combination of flags need not have a single key, and the
    // layout stores exactly one identifier.
    return p.isEnumType() && !p.isFlagType();
}

QString className(const QObject *o)
{
    return QString::fromLatin1(o->metaObject()->className());
}

// A piece of the input as it may appear in a message: short, on one line.
QString excerpt(QStringView s)
{
    // The cut is made before the loop, so even a huge line costs little. A text of 50 characters
    // yields its first 40 and "...", 43 in all.
    QString out = s.left(kMaxQuoted).toString();
    for (QChar &c : out)
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    if (s.size() > kMaxQuoted)
        out += QStringLiteral("...");
    return out;
}

// ---------------------------------------------------------------------------------------
// Writer

QString quoted(const QString &s)
{
    // The inverse of lexText(): each escape written here is one that function reads back to the
    // same character.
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
                if (i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
                    // Both halves of a valid pair are copied together and the index moves past the
                    // second, which would otherwise be taken for a lone low surrogate and escaped.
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

// Serves one write: the constructor settles which widget goes into which block, and run() produces
// the text. A second run() would append to the first one's output.
class Writer
{
public:
    explicit Writer(const QWidget *root) : m_root(root)
    {
        // Each component goes into the block of the nearest widget above it that the
        // layout holds: the root or another of its components. One placed outside the
        // root altogether is written into the root.
        const QList<QObject *> owned = ownedComponents(root);
        // All components have to be known before the first container is searched, since a
        // component may come earlier in the list than the one that contains it.
        QSet<const QWidget *> held;
        for (QObject *o : owned)
            if (auto *w = qobject_cast<QWidget *>(o))
                held.insert(w);
        for (QObject *o : owned) {
            auto *w = qobject_cast<QWidget *>(o);
            if (!w)
                continue;
            const QWidget *container = w->parentWidget();
            // Skips widgets that are not components themselves. An edit on a plain QWidget that
            // sits on a held panel ends up in the panel's block; on loading it becomes a direct
            // child of that panel.
            while (container && container != root && !held.contains(container))
                container = container->parentWidget();
            // Running out of parents leaves container null, which selects the root. Within a
            // block, components keep the order of the owned list.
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
        // Writing stops with an exception instead of leaving the property out, so a layout never
        // silently lacks a value.
        throw EFormError(
            0, QStringLiteral("Die Eigenschaft %1 von %2 (Typ %3) lässt sich "
                              "nicht im Layout speichern")
                   .arg(QLatin1String(p.name()), w->objectName(), QLatin1String(p.typeName())));
    }

    void writeComponent(const QWidget *w, int depth)
    {
        // Class and name are written bare, without quotes. They read back only if both are plain
        // identifiers without a dot, and the name must be unique among the components.
        line(depth, QStringLiteral("%1 %2 {").arg(className(w), w->objectName()));
        const QMetaObject *mo = w->metaObject();
        const int first = firstPublished(mo);
        // Events are held back until the values are written. When such a layout is loaded, a
        // component's own values are therefore set before its handlers are attached.
        QList<QMetaProperty> events;
        for (int i = first; i < mo->propertyCount(); ++i) {
            const QMetaProperty p = mo->property(i);
            // The reader rejects properties that are not stored, so writing one would give a
            // layout that cannot be loaded.
            if (!p.isStored())
                continue;
            if (isEvent(p))
                events.append(p);
            else
                writeValue(w, p, depth + 1);
        }
        for (const QMetaProperty &p : events) {
            // An event without a handler gets no line; the syntax has no way to write an empty
            // one.
            const TNotifyEvent ev = p.read(w).value<TNotifyEvent>();
            if (!ev.isAssigned())
                continue;
            // Handlers are bound by name to the root on loading, so only the root's
            // methods can be stored.
            if (ev.target() != m_root)
                throw EFormError(0, QStringLiteral("Das Ereignis %1 von %2 zeigt nicht auf "
                                                   "eine Methode des Formulars")
                                        .arg(QLatin1String(p.name()), w->objectName()));
            line(depth + 1, QStringLiteral("%1 = %2").arg(QLatin1String(p.name()),
                                                          QString::fromLatin1(ev.methodName())));
        }
        // Children follow the component's own lines. On loading, the parent thus has its font and
        // other values before the first child is created. A component without children has no
        // entry in the hash, and value() then gives an empty list.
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
            // pixelSize() is -1 for a font set in points; QFontInfo then supplies the size in
            // pixels it resolves to. Either way the Height is written negated: 13 pixels become
            // "Font.Height = -13" for a property named Font.
            const int pixels = f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
            line(depth, QStringLiteral("%1.Name = %2").arg(name, quoted(f.family())));
            line(depth, QStringLiteral("%1.Height = %2").arg(name).arg(-pixels));
            return;
        }
        if (isEnum(p)) {
            // valueToKey() gives null for a number that has no enumerator, and such a value has no
            // name to store.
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
    // Keys are the root and the held widgets that contain something; the lists hold direct members
    // of a block, not deeper descendants.
    QHash<const QWidget *, QList<const QWidget *>> m_inside;
    QString m_out;
};

// ---------------------------------------------------------------------------------------
// Reader

struct Token {
    // A comment, a blank or a line end produces no token, so the kinds cover everything the line
    // rules have to tell apart.
    enum Kind { Ident, Int, Str, Equals, Open, Close };
    Kind kind;
    // A view into the text being read, not a copy: it is valid only while that text lives
    // unchanged. For a quoted text it includes the quotes and the raw escapes.
    QStringView text; // the token as written
    // Set for Str only, with the escapes resolved; number below is likewise meaningful for Int
    // only.
    QString string;   // a text's value
    int number = 0;
};

bool isIdentStart(QChar c)
{
    // ASCII letters only, unlike QChar::isLetter(): names are later converted to Latin-1 for the
    // lookup of classes and properties.
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('_');
}
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
bool isIdentPart(QChar c)
{
    // The dot makes "Font.Name" a single token, which applyProperty() splits again. For class and
    // component names openComponent() rules it out.
    return isIdentStart(c) || isDigit(c) || c == QLatin1Char('.');
}
bool isBlank(QChar c)
{
    // The carriage return counts as blank, so files with CRLF line ends read the same as those
    // with LF. The line feed is missing because run() has already split there.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\f') || c == QLatin1Char('\v');
}
int hexValue(QChar c)
{
    if (isDigit(c))
        return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

// No line of the syntax has more than three tokens; more is an error before the rest of
// the line is even looked at.
constexpr int kMaxTokens = 3;
using Tokens = QVarLengthArray<Token, kMaxTokens>;

// Reads an integer starting at i, an optional "-" and digits, and moves i past it.
int lexNumber(QStringView s, qsizetype &i, int lineNo)
{
    // The caller guarantees that i stands on a digit or on a "-" with a digit after it, so at
    // least one digit is read.
    const qsizetype n = s.size();
    const qsizetype start = i;
    const bool negative = s.at(i) == QLatin1Char('-');
    if (negative)
        ++i;
    qint64 v = 0;
    bool tooBig = false;
    while (i < n && isDigit(s.at(i))) {
        v = v * 10 + (s.at(i).unicode() - '0');
        // One more than the largest int is let through here because the sign is applied later:
        // -2147483648 is valid, while 2147483648 fails the check after the loop. Resetting v on
        // overflow keeps the 64-bit arithmetic in range however many digits follow, and the loop
        // goes on so that the message can show the whole number.
        if (v > qint64(std::numeric_limits<int>::max()) + 1) {
            tooBig = true;
            v = 0;
        }
        ++i;
    }
    if (negative)
        v = -v;
    if (tooBig || v > std::numeric_limits<int>::max())
        throw EFormError(lineNo, QStringLiteral("Die Zahl %1 liegt außerhalb des "
                                                "Wertebereichs")
                                     .arg(excerpt(s.mid(start, i - start))));
    // Catches a number that runs into a name or a fraction: "12px" and "1.5" are errors here
    // instead of being split into two tokens.
    if (i < n && isIdentPart(s.at(i)))
        throw EFormError(lineNo,
                         QStringLiteral("Ungültige Zahl \"%1\"").arg(excerpt(s.mid(start))));
    return int(v);
}

// Reads a quoted text starting at the quote at i, and moves i past its closing quote.
QString lexText(QStringView s, qsizetype &i, int lineNo)
{
    const qsizetype n = s.size();
    QString text;
    // Steps over the opening quote, which the caller has already recognised.
    ++i;
    bool closed = false;
    while (i < n) {
        const QChar d = s.at(i++);
        if (d == QLatin1Char('"')) {
            closed = true;
            break;
        }
        if (d != QLatin1Char('\\')) {
            text += d;
            continue;
        }
        // A backslash as the last character of the line leaves the text unclosed and ends in the
        // error below; a text cannot continue on the next line.
        if (i >= n)
            break;
        const QChar e = s.at(i++);
        if (e == QLatin1Char('"') || e == QLatin1Char('\\')) {
            text += e;
        } else if (e == QLatin1Char('n')) {
            text += QLatin1Char('\n');
        } else if (e == QLatin1Char('t')) {
            text += QLatin1Char('\t');
        } else if (e == QLatin1Char('u')) {
            int code = 0;
            for (int k = 0; k < 4; ++k) {
                const int h = i < n ? hexValue(s.at(i)) : -1;
                if (h < 0)
                    throw EFormError(lineNo, QStringLiteral("Ungültige Escape-Sequenz \"%1\": "
                                                            "\\u verlangt vier Hexziffern")
                                                 .arg(excerpt(s.mid(i - 2 - k, 6))));
                code = code * 16 + h;
                ++i;
            }
            // One escape gives one UTF-16 unit. A character beyond the basic plane needs two
            // escapes in a row, and a lone surrogate is accepted, as the writer produces it.
            text += QChar(char16_t(code));
        } else {
            throw EFormError(lineNo, QStringLiteral("Ungültige Escape-Sequenz \"\\%1\"")
                                         .arg(excerpt(QStringView(&e, 1))));
        }
    }
    if (!closed)
        throw EFormError(lineNo, QStringLiteral("Text ohne schließendes Anführungszeichen"));
    return text;
}

// Splits one line into tokens; a comment ends it.
Tokens tokenize(QStringView s, int lineNo)
{
    Tokens out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s.at(i);
        if (isBlank(c)) {
            ++i;
            continue;
        }
        // A "#" inside a quoted text never gets here, because lexText() consumes the text as a
        // whole.
        if (c == QLatin1Char('#'))
            break;
        // Checked after blanks and comments are skipped, so a comment may follow a line that
        // already has three tokens.
        if (out.size() == kMaxTokens)
            throw EFormError(lineNo,
                             QStringLiteral("Unerwarteter Text \"%1\"").arg(excerpt(s.mid(i))));
        const qsizetype start = i;
        Token t{Token::Equals, {}, {}, 0};
        if (c == QLatin1Char('=')) {
            ++i;
        } else if (c == QLatin1Char('{')) {
            t.kind = Token::Open;
            ++i;
        } else if (c == QLatin1Char('}')) {
            t.kind = Token::Close;
            ++i;
        } else if (isIdentStart(c)) {
            t.kind = Token::Ident;
            while (i < n && isIdentPart(s.at(i)))
                ++i;
        } else if (isDigit(c) || (c == QLatin1Char('-') && i + 1 < n && isDigit(s.at(i + 1)))) {
            t.kind = Token::Int;
            t.number = lexNumber(s, i, lineNo);
        } else if (c == QLatin1Char('"')) {
            t.kind = Token::Str;
            t.string = lexText(s, i, lineNo);
        } else {
            throw EFormError(lineNo,
                             QStringLiteral("Unerwarteter Text \"%1\"").arg(excerpt(s.mid(i))));
        }
        t.text = s.mid(start, i - start);
        out.append(std::move(t));
    }
    return out;
}

// Builds the layout into an existing root while reading it. Nothing is rolled back: when an error
// is thrown, the properties set and components created up to that line stay in place.
class Reader
{
public:
    Reader(const QString &text, QWidget *root) : m_text(text), m_root(root)
    {
        // Names of components the root already owns are taken from the start, so a layout cannot
        // add a second one with the same name.
        for (QObject *o : ownedComponents(root))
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
            // The last line need not end with a line feed. A text that does end with one gets no
            // extra empty line, so line numbers match what an editor shows for the last line with
            // content.
            if (end < 0)
                end = n;
            ++lineNo;
            handleLine(QStringView(m_text).mid(pos, end - pos), lineNo);
            pos = end + 1;
        }
        const int last = qMax(lineNo, 1);
        if (!m_rootDone && m_stack.isEmpty())
            throw EFormError(last, QStringLiteral("Das Layout enthält keine Komponente"));
        if (!m_stack.isEmpty())
            throw EFormError(last, QStringLiteral("\"}\" fehlt: %1 aus Zeile %2 ist nicht "
                                                  "abgeschlossen")
                                       .arg(m_stack.last().widget->objectName())
                                       .arg(m_stack.last().line));
    }

private:
    struct Open {
        // The line is where the block was opened. It is kept for the message about a missing "}",
        // which would otherwise only be noticed at the end of the text.
        QWidget *widget;
        int line;
    };

    void handleLine(QStringView s, int lineNo)
    {
        const Tokens t = tokenize(s, lineNo);
        if (t.isEmpty())
            return;
        // Blank lines and comments have returned above and remain allowed after the root's closing
        // brace; anything else is an error.
        if (m_rootDone)
            throw EFormError(lineNo, QStringLiteral("Unerwarteter Text nach dem Ende des "
                                                    "Layouts: \"%1\"")
                                         .arg(excerpt(s.trimmed())));
        // A line has one of three shapes: "Class Name {", "}" or "Name = value". The brace must
        // stand on the line of the header, and a closing brace on its own line.
        if (t.size() == 3 && t[0].kind == Token::Ident && t[1].kind == Token::Ident &&
            t[2].kind == Token::Open) {
            openComponent(t[0].text, t[1].text, lineNo);
            return;
        }
        if (t.size() == 1 && t[0].kind == Token::Close) {
            if (m_stack.isEmpty())
                throw EFormError(lineNo, QStringLiteral("\"}\" ohne offene Komponente"));
            m_stack.removeLast();
            // Only the root lies at the bottom of the stack, so an empty stack after a close means
            // the layout is complete.
            if (m_stack.isEmpty())
                m_rootDone = true;
            return;
        }
        if (t[0].kind == Token::Ident && t.size() >= 2 && t[1].kind == Token::Equals) {
            if (m_stack.isEmpty())
                throw EFormError(lineNo, QStringLiteral("Das Layout muss mit seiner "
                                                        "Wurzelkomponente beginnen"));
            // Splitting this case off gives "Name =" its own message. The kind of the third token
            // is not checked here; applyProperty() judges it against the property's type.
            if (t.size() < 3)
                throw EFormError(lineNo,
                                 QStringLiteral("Der Wert von %1 fehlt").arg(t[0].text.toString()));
            applyProperty(m_stack.last().widget, t[0].text, t[2], lineNo);
            return;
        }
        throw EFormError(lineNo,
                         QStringLiteral("Unerwarteter Text \"%1\"").arg(excerpt(s.trimmed())));
    }

    static bool isPlainName(QStringView s) { return !s.contains(QLatin1Char('.')); }

    void openComponent(QStringView cls, QStringView name, int lineNo)
    {
        if (!isPlainName(cls) || !isPlainName(name))
            throw EFormError(
                lineNo,
                QStringLiteral("Ungültiger Name \"%1 %2\"").arg(excerpt(cls), excerpt(name)));
        // The first component is the root, which exists already: it is only checked for its exact
        // class and renamed, not created. A derived or base class is refused too.
        if (m_stack.isEmpty()) {
            const QString expected = className(m_root);
            if (cls != expected)
                throw EFormError(lineNo, QStringLiteral("Falsche Wurzelklasse %1, erwartet %2")
                                             .arg(excerpt(cls), expected));
            m_root->setObjectName(name.toString());
            m_stack.append({m_root, lineNo});
            return;
        }
        if (m_stack.size() >= kMaxDepth)
            throw EFormError(
                lineNo,
                QStringLiteral("Zu tief verschachtelt: höchstens %1 Ebenen").arg(kMaxDepth));
        const QString componentName = name.toString();
        if (m_names.contains(componentName))
            throw EFormError(lineNo,
                             QStringLiteral("Doppelter Komponentenname %1").arg(componentName));
        // The root is passed as owner for every component, whatever its depth; the visual parent
        // is set separately below.
        QWidget *w = TClassRegistry::Create(cls.toLatin1(), m_root);
        if (!w)
            throw EFormError(lineNo, QStringLiteral("Unbekannte Klasse %1").arg(excerpt(cls)));
        // Placed at once, so that it is freed with the root even if loading stops here.
        w->setObjectName(componentName);
        w->setParent(m_stack.last().widget);
        // Qt hides a widget when it is moved to a new parent, so show() has to come after
        // setParent().
        w->show();
        m_names.insert(componentName);
        // Needs the object name set above, since the field is looked up by it.
        bindField(w, lineNo);
        m_stack.append({w, lineNo});
    }

    // Sets the root's field named like the component, if it has one.
    void bindField(QWidget *w, int lineNo)
    {
        const QMetaObject *mo = m_root->metaObject();
        const int index = mo->indexOfProperty(w->objectName().toLatin1().constData());
        // A missing field is no error: components without one are still created and can be found
        // by name. A property that is read-only or no QObject pointer is passed over in the same
        // way.
        if (index < 0)
            return;
        const QMetaProperty p = mo->property(index);
        if (!p.isWritable() || !(p.metaType().flags() & QMetaType::PointerToQObject))
            return;
        const QMetaObject *wanted = p.metaType().metaObject();
        // A derived class satisfies the field. The check is left out when Qt knows no meta-object
        // for the pointer type; then only the result of write() below decides.
        if (wanted && !w->metaObject()->inherits(wanted))
            throw EFormError(lineNo, QStringLiteral("Die Komponente %1 ist ein %2, das Feld "
                                                    "des Formulars verlangt %3")
                                         .arg(w->objectName(), className(w),
                                              QLatin1String(wanted->className())));
        // The value is passed as a QObject pointer, and Qt converts it to the property's own
        // pointer type.
        if (!p.write(m_root, QVariant::fromValue(static_cast<QObject *>(w))))
            throw EFormError(
                lineNo, QStringLiteral("Das Feld %1 lässt sich nicht setzen").arg(w->objectName()));
    }

    [[noreturn]] static void badValue(int lineNo, QStringView name, const Token &value,
                                      const QString &expected)
    {
        throw EFormError(lineNo, QStringLiteral("Ungültiger Wert %1 für %2: %3 erwartet")
                                     .arg(excerpt(value.text), name.toString(), expected));
    }

    void applyProperty(QWidget *w, QStringView fullName, const Token &value, int lineNo)
    {
        // "Font.Height" gives the name "Font" and the part "Height". Only the first dot splits, so
        // "Font.Name.X" leaves the part "Name.X", which fontValue() rejects.
        const qsizetype dot = fullName.indexOf(QLatin1Char('.'));
        const QStringView name = dot < 0 ? fullName : fullName.left(dot);
        const QStringView part = dot < 0 ? QStringView() : fullName.mid(dot + 1);
        const QMetaObject *mo = w->metaObject();
        const int index = mo->indexOfProperty(name.toLatin1().constData());
        const QMetaProperty p = index >= 0 ? mo->property(index) : QMetaProperty();
        // An unknown name has index -1, which is below any first published index, so the
        // default-constructed property is never asked. Qt's inherited properties fail the same
        // comparison, even though they exist and may be writable.
        if (index < firstPublished(mo) || !p.isStored() || !p.isWritable() ||
            (dot >= 0 && !isFont(p)))
            throw EFormError(lineNo, QStringLiteral("Unbekannte Eigenschaft %1 von %2")
                                         .arg(excerpt(fullName), className(w)));
        QVariant v;
        if (isFont(p)) {
            v = fontValue(w, p, fullName, part, value, lineNo);
        } else if (isEvent(p)) {
            if (value.kind != Token::Ident)
                badValue(lineNo, name, value, QStringLiteral("ein Methodenname"));
            // Handlers are looked up on the root, not on the component, which matches the writer's
            // rule that an event must point to the root.
            const TNotifyEvent ev = TNotifyEvent::fromName(m_root, value.text.toLatin1());
            if (!ev.isAssigned())
                throw EFormError(lineNo, QStringLiteral("Unbekannte Methode %1 für %2: das "
                                                        "Formular hat keine solche Methode")
                                             .arg(excerpt(value.text), name.toString()));
            v = QVariant::fromValue(ev);
        } else if (isEnum(p)) {
            // ok stays false both for a token that is no identifier and for an unknown key, so the
            // two cases share one message. A number is refused even if an enumerator has that
            // value.
            bool ok = false;
            const int e = value.kind == Token::Ident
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
                if (value.kind != Token::Int)
                    badValue(lineNo, name, value, QStringLiteral("eine ganze Zahl"));
                v = QVariant(value.number);
                break;
            case QMetaType::Bool:
                // Case matters: "true" is refused.
                if (value.kind != Token::Ident ||
                    (value.text != QLatin1String("True") && value.text != QLatin1String("False")))
                    badValue(lineNo, name, value, QStringLiteral("True oder False"));
                v = QVariant(value.text == QLatin1String("True"));
                break;
            case QMetaType::QString:
                if (value.kind != Token::Str)
                    badValue(lineNo, name, value, QStringLiteral("ein Text in Anführungszeichen"));
                v = QVariant(value.string);
                break;
            default:
                throw EFormError(lineNo, QStringLiteral("Die Eigenschaft %1 von %2 hat einen "
                                                        "Typ, den ein Layout nicht setzen kann")
                                             .arg(name.toString(), className(w)));
            }
        }
        // write() returns false when the property does not take the value; without this check the
        // line would be ignored silently.
        if (!p.write(w, v))
            throw EFormError(lineNo, QStringLiteral("Der Wert %1 für %2 wird nicht angenommen")
                                         .arg(excerpt(value.text), name.toString()));
    }

    // A font's Name or Height, applied to the font the control has now.
    QVariant fontValue(QWidget *w, const QMetaProperty &p, QStringView fullName, QStringView part,
                       const Token &value, int lineNo)
    {
        // Name and Height arrive on separate lines, so each changes only its half of the current
        // font. If a layout gives just one of them, the other stays as the control shows it,
        // possibly inherited from its parent.
        QFont f = p.read(w).value<QFont>();
        if (part == QLatin1String("Name")) {
            if (value.kind != Token::Str || value.string.isEmpty())
                badValue(lineNo, fullName, value,
                         QStringLiteral("ein Schriftname in Anführungszeichen"));
            f.setFamily(value.string);
        } else if (part == QLatin1String("Height")) {
            if (value.kind != Token::Int || value.number >= 0 || value.number < -kMaxFontPixels)
                badValue(lineNo, fullName, value,
                         QStringLiteral("eine negative Zahl (Zeichenhöhe in Pixeln, höchstens %1)")
                             .arg(kMaxFontPixels));
            // The range check above leaves -1000 to -1, so the size passed is between 1 and 1000:
            // "-13" sets 13 pixels.
            f.setPixelSize(-value.number);
        } else if (part.isEmpty()) {
            throw EFormError(lineNo, QStringLiteral("Eine Schrift wird als %1.Name und %1.Height "
                                                    "gespeichert")
                                         .arg(fullName.toString()));
        } else {
            throw EFormError(lineNo, QStringLiteral("Unbekannte Eigenschaft %1 von %2")
                                         .arg(excerpt(fullName), className(w)));
        }
        return QVariant::fromValue(f);
    }

    // A reference, not a copy: the caller's text has to outlive the reader, and the token views
    // point into it.
    const QString &m_text;
    QWidget *m_root;
    // The open components from the root to the innermost one. The last entry receives properties
    // and becomes the parent of the next component.
    QList<Open> m_stack;
    QSet<QString> m_names;
    // Tells apart the two situations in which the stack is empty: before the root's header and
    // after its closing brace.
    bool m_rootDone = false;
};

} // namespace

void MapDesignFonts()
{
    const QString design = QString::fromLatin1(kDesignFontFamily);
    const QString substitute = QString::fromLatin1(kDesignFontSubstitute);
    // Substitutions apply to the whole application, and this runs on every ReadForm(); the check
    // keeps repeated calls from adding the entry again.
    if (!QFont::substitutes(design).contains(substitute))
        QFont::insertSubstitution(design, substitute);
}

void ReadForm(const QString &text, QWidget *root)
{
    if (!root)
        throw EFormError(0, QStringLiteral("Kein Formular, in das das Layout geladen werden kann"));
    // Comes before the reader so that the substitute is already known when fonts named in the
    // layout are set on the controls.
    MapDesignFonts();
    Reader(text, root).run();
}

QString WriteForm(const QWidget *root)
{
    // Without a root the result is an empty text, whereas ReadForm() throws. For a given root, an
    // EFormError from the writer leaves the caller with no partial text.
    if (!root)
        return QString();
    return Writer(root).run();
}
