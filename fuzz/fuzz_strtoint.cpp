// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the text-to-integer conversion: tryStrToInt and strToInt must agree
// with each other and with a separate reading of the accepted-text rules written here.
//
// Input: when the first byte is 0x80..0xBF (a byte no UTF-8 text begins with), the
// remaining bytes are raw UTF-16 code units, little-endian, so that unpaired surrogates
// and any QChar can occur; otherwise all bytes are decoded as UTF-8.

#include "textnum.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace
{

QString decodeInput(const uint8_t *data, size_t size)
{
    if (size > 0 && (data[0] & 0xC0) == 0x80) {
        const size_t units = (size - 1) / 2;
        QString text(qsizetype(units), Qt::Uninitialized);
        for (size_t i = 0; i < units; ++i) {
            const char16_t unit = char16_t(data[1 + 2 * i] | (data[2 + 2 * i] << 8));
            text[qsizetype(i)] = QChar(unit);
        }
        return text;
    }
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isAsciiHexDigit(char16_t c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The rules as a state machine over the characters. The digits are collected as text and
// their value is judged by their count once leading zeros are gone, then computed in 128
// bits, so no overflow check happens while scanning.
std::optional<int32_t> oracle(const QString &text)
{
    enum class State { Blanks, Sign, Zero, HexStart, HexDigits, DecDigits };
    State state = State::Blanks;
    bool negative = false;
    std::string digits;

    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        switch (state) {
        case State::Blanks:
            if (c == u' ')
                break;
            if (c == u'+' || c == u'-') {
                negative = c == u'-';
                state = State::Sign;
            } else if (c == u'$' || c == u'x' || c == u'X') {
                state = State::HexStart;
            } else if (c == u'0') {
                // Either the number zero or the start of a "0x" prefix.
                digits += '0';
                state = State::Zero;
            } else if (isAsciiDigit(c)) {
                digits += char(c);
                state = State::DecDigits;
            } else {
                return std::nullopt;
            }
            break;
        case State::Sign:
            // A sign is followed by decimal digits only; "-0x1" stops at the "x".
            if (!isAsciiDigit(c))
                return std::nullopt;
            digits += char(c);
            state = State::DecDigits;
            break;
        case State::Zero:
            if (c == u'x' || c == u'X') {
                digits.clear();
                state = State::HexStart;
            } else if (isAsciiDigit(c)) {
                digits += char(c);
                state = State::DecDigits;
            } else {
                return std::nullopt;
            }
            break;
        case State::HexStart:
        case State::HexDigits:
            if (!isAsciiHexDigit(c))
                return std::nullopt;
            digits += char(c);
            state = State::HexDigits;
            break;
        case State::DecDigits:
            if (!isAsciiDigit(c))
                return std::nullopt;
            digits += char(c);
            break;
        }
    }

    const bool hex = state == State::HexDigits;
    if (!hex && state != State::Zero && state != State::DecDigits)
        return std::nullopt;

    const size_t firstSignificant = digits.find_first_not_of('0');
    const std::string significant =
        firstSignificant == std::string::npos ? std::string() : digits.substr(firstSignificant);
    // At most 8 hex digits fit in 32 bits; 10 decimal digits cover the signed range.
    if (significant.size() > (hex ? 8u : 10u))
        return std::nullopt;

    __int128 magnitude = 0;
    for (const char d : significant) {
        int digit = 0;
        if (d >= '0' && d <= '9')
            digit = d - '0';
        else if (d >= 'a' && d <= 'f')
            digit = d - 'a' + 10;
        else
            digit = d - 'A' + 10;
        magnitude = magnitude * (hex ? 16 : 10) + digit;
    }
    if (hex)
        return int32_t(uint32_t(magnitude));

    const __int128 result = negative ? -magnitude : magnitude;
    if (result < INT32_MIN || result > INT32_MAX)
        return std::nullopt;
    return int32_t(result);
}

// Shows both results and the input as code units, so that blanks, controls and
// surrogates are visible.
[[noreturn]] void mismatch(const QString &text, const char *what, bool accepted, int32_t value,
                           const std::optional<int32_t> &expected)
{
    std::fprintf(stderr, "fuzz_strtoint: %s\n", what);
    std::fprintf(stderr, "  tryStrToInt: %s %d; the rules: %s %d\n",
                 accepted ? "accepts as" : "rejects", accepted ? value : 0,
                 expected ? "accept as" : "reject", expected.value_or(0));
    std::fprintf(stderr, "  the text, %lld code units:", static_cast<long long>(text.size()));
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x21 && u < 0x7F)
            std::fprintf(stderr, " '%c'", char(u));
        else
            std::fprintf(stderr, " U+%04X", unsigned(u));
    }
    std::fprintf(stderr, "\n");
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = decodeInput(data, size);
    const std::optional<int32_t> expected = oracle(text);

    int32_t value = 0;
    const bool accepted = Plat::tryStrToInt(text, value);
    if (accepted != expected.has_value())
        mismatch(text,
                 accepted ? "tryStrToInt accepts a text the rules reject"
                          : "tryStrToInt rejects a text the rules accept",
                 accepted, value, expected);
    if (accepted && value != *expected)
        mismatch(text, "tryStrToInt gives a different value", accepted, value, expected);

    bool raised = false;
    int32_t converted = 0;
    try {
        converted = Plat::strToInt(text);
    } catch (const EConvertError &) {
        raised = true;
    }
    if (raised == accepted)
        mismatch(text,
                 raised ? "strToInt raises for a text tryStrToInt accepts"
                        : "strToInt returns for a text tryStrToInt rejects",
                 accepted, value, expected);
    if (!raised && converted != value)
        mismatch(text, "strToInt gives a different value than tryStrToInt", accepted, value,
                 expected);
    return 0;
}
