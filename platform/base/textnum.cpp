// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "textnum.h"

namespace
{

constexpr int kMaxQuoted = 40;

bool isDecDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Takes either letter case and gives -1 for a character that is no hex digit, which tryStrToInt
// treats as an error.
int hexDigit(char16_t c)
{
    if (isDecDigit(c))
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// The error message quotes the text, cut short so that a pasted page of text does not
// turn into a page-long message.
QString quoted(const QString &text)
{
    if (text.size() <= kMaxQuoted)
        return text;
    return text.left(kMaxQuoted) + QStringLiteral("…");
}

} // namespace

EConvertError::EConvertError(const QString &message) : std::runtime_error(message.toStdString()) {}

// Writes value only on success, so a caller's variable keeps its old content when the text is
// refused.
bool Plat::tryStrToInt(const QString &text, int32_t &value)
{
    const char16_t *s = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && s[i] == u' ')
        ++i;
    // Empty or all-blank text ends here, so s[i] below is a character of the text.
    if (i == n)
        return false;

    bool hex = false;
    // The prefix is looked for before any sign, so "-$1" falls to the decimal branch and fails at
    // the "$".
    if (s[i] == u'$' || s[i] == u'x' || s[i] == u'X') {
        hex = true;
        ++i;
    } else if (s[i] == u'0' && i + 1 < n && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }

    if (hex) {
        if (i == n)
            return false;
        uint64_t acc = 0;
        for (; i < n; ++i) {
            const int d = hexDigit(s[i]);
            if (d < 0)
                return false;
            acc = acc * 16 + uint64_t(d);
            // Checked after each digit, so acc stays far below 64 bits however long the text is;
            // leading zeros do no harm.
            if (acc > 0xFFFFFFFFull)
                return false;
        }
        // The 32 bits are taken as a pattern: "$FFFFFFFF" gives -1 and "$80000000" gives
        // -2147483648.
        value = int32_t(uint32_t(acc));
        return true;
    }

    bool negative = false;
    if (s[i] == u'+' || s[i] == u'-') {
        negative = s[i] == u'-';
        ++i;
    }
    if (i == n)
        return false;
    // The limit is the magnitude of the most negative value; checking as digits come in
    // keeps the accumulator small however long the text is.
    constexpr int64_t limit = int64_t(1) << 31;
    int64_t acc = 0;
    for (; i < n; ++i) {
        if (!isDecDigit(s[i]))
            return false;
        acc = acc * 10 + (s[i] - u'0');
        if (acc > limit)
            return false;
    }
    // The loop lets 2147483648 through for both signs, but only -2147483648 fits in 32 bits.
    if (!negative && acc == limit)
        return false;
    value = int32_t(negative ? -acc : acc);
    return true;
}

int32_t Plat::strToInt(const QString &text)
{
    int32_t value = 0;
    if (!Plat::tryStrToInt(text, value))
        throw EConvertError(
            QStringLiteral("„%1“ ist kein gültiger Ganzzahlwert").arg(quoted(text)));
    return value;
}

QString Plat::intToStr(int32_t value)
{
    return QString::number(value);
}

QString Plat::formatMask(const QString &mask, int32_t value)
{
    // Locate the run of digit placeholders; everything before and after is literal.
    qsizetype start = -1, end = -1;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (mask[i] == u'0' || mask[i] == u'#') {
            if (start < 0)
                start = i;
            end = i + 1;
        }
    }
    // Widened before negating, since the magnitude of -2147483648 does not fit in an int32_t.
    const QString digits = QString::number(value < 0 ? -int64_t(value) : int64_t(value));
    if (start < 0)
        return (value < 0 ? QStringLiteral("-") : QString()) + mask;

    const QString placeholders = mask.mid(start, end - start);
    const qsizetype firstZero = placeholders.indexOf(u'0');
    // From the first '0' on, each position must be filled: "##0" gives 3 - 2 = 1 digit, "#00"
    // gives 2. This is a minimum; longer numbers are not cut.
    const qsizetype minDigits = firstZero < 0 ? 0 : placeholders.size() - firstZero;
    QString number = digits;
    // Zero has no significant digit, so a mask with only '#' shows none for it.
    if (value == 0 && minDigits == 0)
        number.clear();
    else if (number.size() < minDigits)
        number = QString(minDigits - number.size(), u'0') + number;

    QString result = mask.left(start) + number + mask.mid(end);
    // The sign goes before the literal text too: " 00" with -5 becomes "- 05".
    if (value < 0)
        result.prepend(u'-');
    return result;
}

int Plat::pos(const QString &sub, const QString &text)
{
    // indexOf gives -1 when nothing is found, which the added 1 turns into 0.
    return int(text.indexOf(sub)) + 1;
}
