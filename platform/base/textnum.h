// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Text and number services of the component layer: text-to-integer and
// integer-to-text conversion, number formatting by mask, substring search.

#include <QString>
#include <cstdint>
#include <stdexcept>

// Raised when a text does not convert to a number.
class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

namespace Plat
{

// Converts a text to a signed 32-bit integer. Accepted: leading blanks (character 32
// only), then either an optional sign and decimal digits within the signed 32-bit range,
// or a hexadecimal prefix ("$", "x", "X", "0x", "0X") and hexadecimal digits whose value
// fits in 32 bits, read as a 32-bit pattern; nothing may follow. Raises EConvertError
// for anything else. Runs in time linear in the length of the text.
int32_t strToInt(const QString &text);

// The same rules, reporting failure instead of raising.
bool tryStrToInt(const QString &text, int32_t &value);

// Plain decimal digits, with a leading "-" for a negative value.
QString intToStr(int32_t value);

// Formats an integer by a mask: '0' is a digit that is always shown, '#' a digit shown
// only when significant; other characters stand as they are. A negative value gets its
// "-" in front of the result. " 00" gives a blank and at least two digits, "##0" at least
// one digit.
QString formatMask(const QString &mask, int32_t value);

// 1-based position of the first occurrence of sub in text, 0 when it does not occur.
int pos(const QString &sub, const QString &text);

} // namespace Plat
