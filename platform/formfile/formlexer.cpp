// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formstream_p.h"

#include <limits>

namespace Plat::FormStream
{

namespace
{

// Cuts one layout line into at most three tokens in a single pass from left to right. tokenize
// picks a branch by the character at i; lexNumber and lexText take i by reference and leave it
// just past what they read, so the next round continues there. The character tests know ASCII
// only, so other letters and digits are refused outside quotes and comments. Nothing is kept
// between calls, and malformed input ends in an EFormError with the caller's line number. Token
// texts are views into the caller's line, which must outlive them.
bool isIdentStart(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('_');
}
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
bool isIdentPart(QChar c)
{
    return isIdentStart(c) || isDigit(c) || c == QLatin1Char('.');
}
bool isBlank(QChar c)
{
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

// Reads an integer starting at i, an optional "-" and digits, and moves i past it.
int lexNumber(QStringView s, qsizetype &i, int lineNo)
{
    const qsizetype n = s.size();
    const qsizetype start = i;
    // The caller has checked that a digit stands at i, or a "-" with a digit after it, so at least
    // one digit is read.
    const bool negative = s.at(i) == QLatin1Char('-');
    if (negative)
        ++i;
    qint64 v = 0;
    bool tooBig = false;
    while (i < n && isDigit(s.at(i))) {
        v = v * 10 + (s.at(i).unicode() - '0');
        // The bound is one above the int maximum so that -2147483648 can pass; 2147483648 without
        // a minus is caught by the check after the loop. Setting v back to 0 keeps the 64-bit sum
        // from overflowing while the remaining digits are still consumed for the message.
        if (v > qint64(std::numeric_limits<int>::max()) + 1) {
            tooBig = true;
            v = 0;
        }
        ++i;
    }
    if (negative)
        v = -v;
    if (tooBig || v > std::numeric_limits<int>::max())
        throw EFormError(EFormError::Kind::NumberOutOfRange, lineNo,
                         QStringLiteral("Die Zahl %1 liegt außerhalb des "
                                        "Wertebereichs")
                             .arg(excerpt(s.mid(start, i - start))));
    // Refuses "12ab" and "1.5" as a whole instead of splitting them into a number and a further
    // token.
    if (i < n && isIdentPart(s.at(i)))
        throw EFormError(EFormError::Kind::BadNumber, lineNo,
                         QStringLiteral("Ungültige Zahl \"%1\"").arg(excerpt(s.mid(start))));
    return int(v);
}

// Reads a quoted text starting at the quote at i, and moves i past its closing quote.
QString lexText(QStringView s, qsizetype &i, int lineNo)
{
    const qsizetype n = s.size();
    QString text;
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
        // A backslash at the very end leaves closed false, so it is reported as an unterminated
        // text.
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
                // After k good digits, i - 2 - k is the position of the backslash, so the message
                // shows the sequence from its start.
                if (h < 0)
                    throw EFormError(EFormError::Kind::BadEscape, lineNo,
                                     QStringLiteral("Ungültige Escape-Sequenz \"%1\": "
                                                    "\\u verlangt vier Hexziffern")
                                         .arg(excerpt(s.mid(i - 2 - k, 6))));
                code = code * 16 + h;
                ++i;
            }
            text += QChar(char16_t(code));
        } else {
            throw EFormError(EFormError::Kind::BadEscape, lineNo,
                             QStringLiteral("Ungültige Escape-Sequenz \"\\%1\"")
                                 .arg(excerpt(QStringView(&e, 1))));
        }
    }
    if (!closed)
        throw EFormError(EFormError::Kind::UnterminatedText, lineNo,
                         QStringLiteral("Text ohne schließendes Anführungszeichen"));
    return text;
}

} // namespace

TTokens tokenize(QStringView s, int lineNo)
{
    TTokens out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s.at(i);
        if (isBlank(c)) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('#'))
            break;
        // Checked after blanks and comments are skipped, so a comment may still follow the third
        // token.
        if (out.size() == kMaxTokens)
            throw EFormError(EFormError::Kind::UnexpectedText, lineNo,
                             QStringLiteral("Unerwarteter Text \"%1\"").arg(excerpt(s.mid(i))));
        const qsizetype start = i;
        TToken t{TToken::Equals, {}, {}, 0};
        if (c == QLatin1Char('=')) {
            ++i;
        } else if (c == QLatin1Char('{')) {
            t.kind = TToken::Open;
            ++i;
        } else if (c == QLatin1Char('}')) {
            t.kind = TToken::Close;
            ++i;
        } else if (isIdentStart(c)) {
            t.kind = TToken::Ident;
            // Dots belong to the identifier, so Font.Name is one token and the reader splits it.
            while (i < n && isIdentPart(s.at(i)))
                ++i;
        } else if (isDigit(c) || (c == QLatin1Char('-') && i + 1 < n && isDigit(s.at(i + 1)))) {
            t.kind = TToken::Int;
            t.number = lexNumber(s, i, lineNo);
        } else if (c == QLatin1Char('"')) {
            t.kind = TToken::Str;
            t.string = lexText(s, i, lineNo);
        } else {
            throw EFormError(EFormError::Kind::UnexpectedText, lineNo,
                             QStringLiteral("Unerwarteter Text \"%1\"").arg(excerpt(s.mid(i))));
        }
        // For a quoted text this keeps the quotes and escapes as written; the decoded value is in
        // t.string.
        t.text = s.mid(start, i - start);
        out.append(std::move(t));
    }
    return out;
}

} // namespace Plat::FormStream
