// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/checks.h"
#include "support/worktime.h"
#include "textnum.h"

#include <QTest>
#include <algorithm>

// Checks the conversions between text and numbers: strict parsing of decimal and hex text,
// formatting by plain conversion and by digit mask, and a text search. Most cases are table rows,
// which Qt Test feeds one by one from a _data slot into the slot of the same name. Parsing is
// checked through two entries that must agree: strToInt throws EConvertError on bad text, while
// tryStrToInt returns false and leaves its output alone. A separate test measures how parsing time
// grows with length, and another bounds the size of the error message.
class TestTextNum : public QObject
{
    Q_OBJECT

private slots:
    void strToIntValid_data();
    void strToIntValid();
    void strToIntInvalid_data();
    void strToIntInvalid();
    void strToIntLongTextIsLinear();
    void errorMessageNamesTheText();
    void intToStr_data();
    void intToStr();
    void formatMask_data();
    void formatMask();
    void pos();
};

void TestTextNum::strToIntValid_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("plain") << "300" << 300;
    QTest::newRow("plus sign") << "+17" << 17;
    QTest::newRow("minus one") << "-1" << -1;
    QTest::newRow("leading blanks") << "   42" << 42;
    QTest::newRow("leading zeros") << "000012" << 12;
    QTest::newRow("int max") << "2147483647" << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest int cannot
    // be spelled as a negated literal.
    QTest::newRow("int min") << "-2147483648" << int(-2147483647 - 1);
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("dollar hex") << "$1F" << 31;
    QTest::newRow("x hex") << "x1f" << 31;
    QTest::newRow("X hex") << "XfF" << 255;
    QTest::newRow("0x hex") << "0x10" << 16;
    QTest::newRow("0X hex") << "0XABCDEF" << 0xABCDEF;
    QTest::newRow("hex blanks first") << "  $A" << 10;
    // Hex text gives a 32-bit pattern, so values from $80000000 up come out negative, while the
    // same magnitude in decimal is refused.
    QTest::newRow("hex top bit is negative") << "$FFFFFFFF" << -1;
    QTest::newRow("hex 80000000") << "$80000000" << int(0x80000000u);
    QTest::newRow("hex 7FFFFFFF") << "$7FFFFFFF" << 0x7FFFFFFF;
    // Twelve digits are accepted because leading zeros do not count towards the 32-bit limit; what
    // matters is the value that follows them.
    QTest::newRow("hex leading zeros free") << "$0000000000FF" << 255;
    QTest::newRow("hex zero") << "0x0" << 0;
}

void TestTextNum::strToIntValid()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(Plat::strToInt(text), expected);
    // A start value that no row expects, so the comparison below passes only if the call really
    // wrote its result.
    int32_t v = 12345;
    QVERIFY(Plat::tryStrToInt(text, v));
    QCOMPARE(v, expected);
}

void TestTextNum::strToIntInvalid_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks alone") << "   ";
    QTest::newRow("lone minus") << "-";
    QTest::newRow("lone plus") << "+";
    QTest::newRow("lone dollar") << "$";
    QTest::newRow("lone 0x") << "0x";
    QTest::newRow("lone x") << "x";
    QTest::newRow("letters") << "abc";
    // Blanks are accepted in front of a number but not after it or inside it.
    QTest::newRow("trailing blank") << "12 ";
    QTest::newRow("inner blank") << "1 2";
    QTest::newRow("blank after sign") << "- 1";
    // Only the plain blank counts as leading space; a tab is refused, and so is the no-break space
    // in the last row.
    QTest::newRow("tab first") << "\t1";
    QTest::newRow("int max + 1") << "2147483648";
    QTest::newRow("int min - 1") << "-2147483649";
    QTest::newRow("far too large") << "99999999999999999999";
    // Nine digits with a leading 1 need 33 bits, one more than the result holds.
    QTest::newRow("hex too wide") << "$100000000";
    // A sign belongs to decimal text only and cannot be combined with a hex prefix.
    QTest::newRow("sign before hex") << "-$1";
    QTest::newRow("plus before hex") << "+0x1";
    QTest::newRow("hex bad digit") << "$1G";
    QTest::newRow("double sign") << "--1";
    QTest::newRow("decimal point") << "1.0";
    // These characters are digits in Unicode, so a Unicode-aware digit test would let them
    // through; only ASCII digits are accepted.
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("١٢");
    QTest::newRow("fullwidth digits") << QString::fromUtf8("１２");
    // The explicit length of 3 keeps the NUL and the 2 behind it; without it the text would end at
    // the NUL and be a valid "1".
    QTest::newRow("nul inside") << QString::fromUtf16(u"1\u00002", 3);
    QTest::newRow("no-break space first") << QString::fromUtf8("\u00a01");
}

void TestTextNum::strToIntInvalid()
{
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(EConvertError, Plat::strToInt(text));
    // The 77 must survive the failed call: a caller can preset a default and keep it when the text
    // is refused.
    int32_t v = 77;
    QVERIFY(!Plat::tryStrToInt(text, v));
    QCOMPARE(v, 77);
}

// The work grows with the text's length and no faster: a text four times as long takes
// about four times as long (one look at each character), where work that went back over
// the text for each character would take sixteen times as long. The work is measured in
// processor time, as the least of several runs, and compared between the two lengths, so
// that neither a busy machine nor a slower build moves the figure; the texts are long
// enough to measure and short enough that quadratic work still ends within seconds. Then
// a megabyte of text converts, or is refused, as a short text is.
void TestTextNum::strToIntLongTextIsLinear()
{
    // Leading zeros, leading blanks before a wrong character, and too many digits.
    auto texts = [](qsizetype length) {
        // The first text converts to 7; the other two are refused, one at its last character and
        // one for overflow, so accepted and refused input are both timed.
        return QStringList{QString(length, u'0') + QStringLiteral("7"),
                           QString(length, u' ') + QStringLiteral("x"), QString(length, u'9')};
    };
    auto convertAll = [](const QStringList &list) {
        for (const QString &text : list) {
            // Two of the three texts throw by design. The exception is caught for each text so
            // that the rest of the list is still converted and timed.
            try {
                Plat::strToInt(text);
            } catch (const EConvertError &) {
            }
        }
    };
    constexpr qsizetype kShort = 1 << 14;
    // Both sets of texts are built before the clock runs, so that allocating and filling them
    // stays out of the measurement.
    const QStringList shortTexts = texts(kShort);
    const QStringList longTexts = texts(4 * kShort);
    const auto shortTime = leastCpuTime([&] { convertAll(shortTexts); });
    const auto longTime = leastCpuTime([&] { convertAll(longTexts); });
    // The lower bound of 1 ns avoids a division by zero if the clock reports no time at all for
    // the short texts.
    const double growth = double(longTime.count()) / double(std::max<qint64>(shortTime.count(), 1));
    qInfo("%lld characters: %lld ns, four times as many: %lld ns, %.1f times as long",
          qlonglong(kShort), qlonglong(shortTime.count()), qlonglong(longTime.count()), growth);
    // The limit of 8 lies midway in ratio between 4 for linear and 16 for quadratic work, which
    // leaves a factor of two for noise on either side.
    QVERIFY2(
        growth < 8,
        qPrintable(
            QStringLiteral("four times the text took %1 times as long").arg(growth, 0, 'f', 1)));

    const QStringList megabyte = texts(1 << 20);
    // Over a million leading zeros do not overflow, since they add nothing to the value.
    QCOMPARE(Plat::strToInt(megabyte[0]), 7);
    QVERIFY_THROWS_EXCEPTION(EConvertError, Plat::strToInt(megabyte[1]));
    QVERIFY_THROWS_EXCEPTION(EConvertError, Plat::strToInt(megabyte[2]));
}

void TestTextNum::errorMessageNamesTheText()
{
    try {
        Plat::strToInt(QStringLiteral("abc"));
        // Reached only if the conversion did not throw. QFAIL records the failure and returns, so
        // the handler below is not involved.
        QFAIL("no exception");
    } catch (const EConvertError &e) {
        PLUS_VERIFY_CONTAINS(e.message(), QStringLiteral("abc"));
    }
    // A huge text is quoted only in part.
    try {
        Plat::strToInt(QString(100000, u'a'));
        QFAIL("no exception");
    } catch (const EConvertError &e) {
        // The limit covers the whole message, wording included, for a text of 100000 characters.
        QVERIFY(e.message().size() < 200);
    }
}

void TestTextNum::intToStr_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("44") << 44 << "44";
    QTest::newRow("negative") << -5 << "-5";
    // The smallest int has no positive counterpart in an int, so code that negates the value
    // before printing its digits would overflow here.
    QTest::newRow("int min") << int(-2147483647 - 1) << "-2147483648";
}

void TestTextNum::intToStr()
{
    QFETCH(int, value);
    QFETCH(QString, expected);
    QCOMPARE(Plat::intToStr(value), expected);
}

void TestTextNum::formatMask_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");
    // The blank in the mask is literal text and each 0 is a digit place that is filled with a zero
    // when the value has no digit for it.
    QTest::newRow("numbered 0") << " 00" << 0 << " 00";
    QTest::newRow("numbered 7") << " 00" << 7 << " 07";
    QTest::newRow("numbered 31") << " 00" << 31 << " 31";
    // A value with more digits than the mask has places is written in full, not cut: 123 keeps its
    // leading 1.
    QTest::newRow("numbered 123") << " 00" << 123 << " 123";
    // A # is a digit place that stays empty when there is no digit, so 1 gives "1" and not "001".
    // The closing 0 in this mask makes the value 0 show as "0".
    QTest::newRow("weight 1") << "##0" << 1 << "1";
    QTest::newRow("weight 0") << "##0" << 0 << "0";
    QTest::newRow("weight 128") << "##0" << 128 << "128";
    QTest::newRow("weight 65536") << "##0" << 65536 << "65536";
    QTest::newRow("weight of bit 31") << "##0" << int(-2147483647 - 1) << "-2147483648";
    QTest::newRow("all optional, zero") << "##" << 0 << "";
    // A negative value's "-" stands in front of the whole result, before any literal
    // text that precedes the digits.
    QTest::newRow("negative, prefixed: -7") << " 00" << -7 << "- 07";
    QTest::newRow("negative, prefixed: -123, more digits than the mask")
        << " 00" << -123 << "- 123";
    QTest::newRow("negative, prefixed: the smallest int")
        << " 00" << int(-2147483647 - 1) << "- 2147483648";
    // The sign goes before the x while the padding goes after it: -5 becomes "-", "x", "05", "y".
    QTest::newRow("negative, prefixed and suffixed") << "x00y" << -5 << "-x05y";
    QTest::newRow("negative, prefixed, digits optional") << " ##" << -3 << "- 3";
    QTest::newRow("negative, suffixed only") << "##0 Bit" << -1 << "-1 Bit";
}

void TestTextNum::formatMask()
{
    QFETCH(QString, mask);
    QFETCH(int, value);
    QFETCH(QString, expected);
    QCOMPARE(Plat::formatMask(mask, value), expected);
}

void TestTextNum::pos()
{
    // The result is the one-based position of the first text within the second, and 0 means not
    // found, so it can be tested like a flag.
    QCOMPARE(Plat::pos(QStringLiteral("1"), QStringLiteral(" 1 ")), 2);
    QCOMPARE(Plat::pos(QStringLiteral("1"), QStringLiteral(" 0 ")), 0);
    QCOMPARE(Plat::pos(QStringLiteral("1"), QString()), 0);
    QCOMPARE(Plat::pos(QStringLiteral("1"), QStringLiteral("x10")), 2);
}

// Creates only a core application, which is enough because nothing here uses widgets or a screen.
QTEST_GUILESS_MAIN(TestTextNum)
#include "tst_textnum.moc"
