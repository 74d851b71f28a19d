// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UBitPanel.h"
#include "stringgrid.h"
#include "support/changecounter.h"
#include "support/checks.h"
#include "support/factories.h"

#include <QTest>
#include <memory>

namespace
{

// Checks a bit panel through its setters and through the cells of its string grid, where row 0
// holds the headings and row 1 the bits as text. Columns run from the highest bit on the left to
// bit 0 on the right, so bit i of an n-bit panel stands in column n - 1 - i. Many cases write by
// one route and read by another: SetValue against GetBit, SetBit against the cell, a cell against
// Value. The later cases attach a ChangeCounter to OnChange and follow how often, from which
// sender and how deeply nested the notifications come.
QStringList row(const TBitPanel &p, int r)
{
    QStringList out;
    for (int c = 0; c < p.grid()->ColCount(); ++c)
        out << p.grid()->cell(c, r);
    return out;
}

} // namespace

class TestBitRegister : public QObject
{
    Q_OBJECT

private slots:
    void constructedState()
    {
        TBitPanel p(nullptr);
        QCOMPARE(p.BitCount(), 8);
        QCOMPARE(p.grid()->ColCount(), 8);
        QCOMPARE(p.grid()->RowCount(), 2);
        QCOMPARE(p.grid()->FixedRows(), 1);
        QCOMPARE(p.grid()->FixedCols(), 0);
        // A clear bit is the digit between two blanks, and the comparison is exact, so a bare "0"
        // would fail here.
        QCOMPARE(row(p, 1), QStringList(8, QStringLiteral(" 0 ")));
        QCOMPARE(row(p, 0), (QStringList{"128", "64", "32", "16", "8", "4", "2", "1"}));
        QVERIFY(!p.UseColor());
        QVERIFY(!p.UseNumbers());
        QVERIFY(!p.OnChange().isAssigned());
        QCOMPARE(p.Value(), 0);
    }

    // The value read back is the written one reduced to the panel's width: 300 is 256 + 44, and
    // bit 8 does not exist in 8 bits, so 44 remains.
    void valueRoundTrip_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("read");
        QTest::newRow("8 bits: 300 wraps to 44") << 8 << 300 << 44;
        QTest::newRow("8 bits: 256 wraps to 0") << 8 << 256 << 0;
        QTest::newRow("8 bits: -1 is 255") << 8 << -1 << 255;
        QTest::newRow("8 bits: 10") << 8 << 10 << 10;
        QTest::newRow("9 bits: 511") << 9 << 511 << 511;
        QTest::newRow("9 bits: 512 wraps to 0") << 9 << 512 << 0;
        // At 32 bits the top bit is the sign of the int, so a full register reads as -1. At 16
        // bits the low half of -2 is 0xFFFE, which still fits below the sign and reads as 65534.
        QTest::newRow("32 bits: -1 stays -1") << 32 << -1 << -1;
        QTest::newRow("32 bits: int min") << 32 << int(0x80000000u) << int(0x80000000u);
        QTest::newRow("16 bits: -2 is 65534") << 16 << -2 << 65534;
    }
    void valueRoundTrip()
    {
        QFETCH(int, bits);
        QFETCH(int, written);
        QFETCH(int, read);
        auto p = makePanel(bits);
        p->SetValue(written);
        // The bits are compared one by one before the sum, so a failure names the bit. For 44,
        // which is 32 + 8 + 4, bits 5, 3 and 2 must be set and the others clear.
        for (int i = 0; i < bits; ++i)
            PLUS_VERIFY_OP(QStringLiteral("bit %1").arg(i), p->GetBit(i), ==,
                           bool((uint32_t(read) >> i) & 1));
        QCOMPARE(p->Value(), read);
    }

    void allOnesWritesEveryCell()
    {
        auto p = makePanel(8);
        p->SetValue(-1);
        QCOMPARE(row(*p, 1), QStringList(8, QStringLiteral(" 1 ")));
    }

    // A cell counts as set when its text holds a digit 1 anywhere, so "x10" is set although it is
    // nothing the panel writes itself.
    void cellTestLooksForADigitOne_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("set");
        QTest::newRow("canonical set") << " 1 " << true;
        QTest::newRow("canonical clear") << " 0 " << false;
        QTest::newRow("bare one") << "1" << true;
        QTest::newRow("one inside") << "x10" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("other text") << "ja" << false;
    }
    void cellTestLooksForADigitOne()
    {
        QFETCH(QString, text);
        QFETCH(bool, set);
        auto p = makePanel(8);
        // The text goes straight into the grid, past the panel's setters, so GetBit and Value can
        // only agree if they read the cells. Column 7 of 8 is bit 0, hence CellIsSet(7) beside
        // GetBit(0) and a value of 1.
        p->grid()->setCell(7, 1, text);
        QCOMPARE(p->CellIsSet(7), set);
        QCOMPARE(p->GetBit(0), set);
        QCOMPARE(p->Value(), set ? 1 : 0);
    }

    // Widths are held between 8 and 32. A request outside that range is moved to the nearer end
    // instead of being refused.
    void bitCountClamps_data()
    {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("stored");
        QTest::newRow("3 gives 8") << 3 << 8;
        QTest::newRow("negative gives 8") << -5 << 8;
        QTest::newRow("8") << 8 << 8;
        QTest::newRow("9") << 9 << 9;
        QTest::newRow("32") << 32 << 32;
        QTest::newRow("33 gives 32") << 33 << 32;
        QTest::newRow("huge gives 32") << 1000000 << 32;
    }
    void bitCountClamps()
    {
        QFETCH(int, requested);
        QFETCH(int, stored);
        auto p = makePanel(8);
        p->SetBitCount(requested);
        QCOMPARE(p->BitCount(), stored);
        QCOMPARE(p->grid()->ColCount(), stored);
    }

    // 511 is nine ones. Going to 8 bits drops bit 8 and leaves 255, and going back to 9 adds a
    // clear column at the left: the dropped bit is not remembered.
    void shrinkKeepsLowBitsAndGrowClearsHighBits()
    {
        auto p = makePanel(9);
        p->SetValue(511);
        p->SetBitCount(8);
        QCOMPARE(p->Value(), 255);
        p->SetBitCount(9);
        QCOMPARE(p->Value(), 255);
        QVERIFY(!p->GetBit(8));
        p->SetBitCount(32);
        QCOMPARE(p->Value(), 255);
        // Column 0 is now bit 31, the leftmost of the columns added by growing.
        QCOMPARE(row(*p, 1).first(), QStringLiteral(" 0 "));
    }

    void headers_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<bool>("numbers");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("8 bits by weight")
            << 8 << false << QStringList{"128", "64", "32", "16", "8", "4", "2", "1"} << "1";
        QTest::newRow("9 bits by weight")
            << 9 << false << QStringList{"256", "128", "64", "32", "16", "8", "4", "2", "1"} << "1";
        QTest::newRow("8 bits by number")
            << 8 << true << QStringList{" 07", " 06", " 05", " 04", " 03", " 02", " 01", " 00"}
            << " 00";
        QTest::newRow("32 bits by number") << 32 << true << QStringList{" 31", " 30"} << " 00";
        // The weight of bit 31 is 2 to the 31st, which a signed int shows as -2147483648. The
        // column below it still has the positive weight 1073741824.
        QTest::newRow("32 bits by weight: bit 31 is negative")
            << 32 << false << QStringList{"-2147483648", "1073741824"} << "1";
    }
    void headers()
    {
        QFETCH(int, bits);
        QFETCH(bool, numbers);
        QFETCH(QStringList, first);
        QFETCH(QString, last);
        auto p = makePanel(bits);
        p->SetUseNumbers(numbers);
        const QStringList header = row(*p, 0);
        QCOMPARE(header.size(), bits);
        // The expected list may be shorter than the header: the 32-bit rows give only the two
        // leftmost headings, and the last one is compared separately.
        QCOMPARE(header.mid(0, first.size()), first);
        QCOMPARE(header.last(), last);
    }

    void useNumbersRelabelsWithoutNotifying()
    {
        auto p = makePanel(8);
        ChangeCounter counter;
        p->SetOnChange(counter.event());
        p->SetValue(5);
        // SetValue has notified once by now. The count starts again at 0 so that only the display
        // settings below are measured.
        counter.calls = 0;
        p->SetUseNumbers(true);
        QCOMPARE(p->grid()->cell(0, 0), QStringLiteral(" 07"));
        p->SetUseNumbers(false);
        QCOMPARE(p->grid()->cell(0, 0), QStringLiteral("128"));
        p->SetUseColor(true);
        QCOMPARE(counter.calls, 0);
        QCOMPARE(p->Value(), 5);
    }

    void beyondTheWidth()
    {
        auto p = makePanel(8);
        ChangeCounter counter;
        p->SetOnChange(counter.event());
        p->SetValue(0xFF);
        counter.calls = 0;
        // Bits past the width read as clear. Writing them changes nothing, adds no column and
        // notifies nobody, unlike a write within the width.
        QVERIFY(!p->GetBit(8));
        QVERIFY(!p->GetBit(31));
        p->SetBit(8, true);
        p->SetBit(100, true);
        QCOMPARE(counter.calls, 0);
        QCOMPARE(p->Value(), 0xFF);
        QCOMPARE(p->grid()->ColCount(), 8);
    }

    void setBitWritesBySignificance()
    {
        auto p = makePanel(8);
        p->SetBit(0, true);
        QCOMPARE(p->grid()->cell(7, 1), QStringLiteral(" 1 "));
        p->SetBit(7, true);
        QCOMPARE(p->grid()->cell(0, 1), QStringLiteral(" 1 "));
        // Bits 7 and 0 together are 128 + 1.
        QCOMPARE(p->Value(), 129);
        p->SetBit(0, false);
        QCOMPARE(p->grid()->cell(7, 1), QStringLiteral(" 0 "));
        QCOMPARE(p->Value(), 128);
    }

    // Every write notifies exactly once, whether or not a cell changed.
    void notificationCounts()
    {
        auto p = makePanel(8);
        ChangeCounter counter;
        p->SetOnChange(counter.event());
        p->SetValue(3);
        QCOMPARE(counter.calls, 1);
        p->SetValue(3);
        QCOMPARE(counter.calls, 2);
        p->SetBit(0, true);
        QCOMPARE(counter.calls, 3);
        p->SetBitCount(8);
        QCOMPARE(counter.calls, 4);
        p->SetBitCount(12);
        QCOMPARE(counter.calls, 5);
        // The five senders are the panel itself, once for each of the five writes above.
        QCOMPARE(counter.senders, QList<QObject *>(5, p.get()));
        QCOMPARE(p->Value(), 3);
    }

    void bitCountRewritesHeaderAndValue()
    {
        auto p = makePanel(8);
        ChangeCounter counter;
        p->SetOnChange(counter.event());
        p->SetValue(0x5A);
        // The heading is spoiled on purpose. Setting the width the panel already has must still
        // rewrite row 0, so SetBitCount may not return early when the number is unchanged.
        p->grid()->setCell(0, 0, QStringLiteral("junk"));
        counter.calls = 0;
        p->SetBitCount(8);
        QCOMPARE(p->grid()->cell(0, 0), QStringLiteral("128"));
        QCOMPARE(p->Value(), 0x5A);
        // Headings and value are both rewritten, yet the handler hears of it once.
        QCOMPARE(counter.calls, 1);
    }

    void handlerWritingBackDoesNotNest()
    {
        auto p = makePanel(8);
        ChangeCounter counter;
        int depth = 0, maxDepth = 0;
        counter.action = [&](QObject *) {
            ++depth;
            maxDepth = qMax(maxDepth, depth);
            // The handler's own writes take effect but do not call it again. It finds 4, writes 5
            // and then sets bit 7, which gives 128 + 5. Without the guard this would recurse
            // endlessly.
            p->SetValue(p->Value() + 1);
            p->SetBit(7, true);
            --depth;
        };
        p->SetOnChange(counter.event());
        p->SetValue(4);
        QCOMPARE(counter.calls, 1);
        QCOMPARE(maxDepth, 1);
        QCOMPARE(p->Value(), 128 + 5);
        // The guard is clear again: the next write notifies.
        counter.action = nullptr;
        p->SetValue(1);
        QCOMPARE(counter.calls, 2);
    }

    // The guard is per panel: a handler may write another panel, which notifies.
    void otherPanelsStillNotify()
    {
        auto a = makePanel(8);
        auto b = makePanel(8);
        ChangeCounter ca, cb;
        // While a notifies, its own guard is set. A guard shared by all panels would swallow the
        // notification of b and leave cb.calls at 0.
        ca.action = [&](QObject *) { b->SetValue(a->Value()); };
        a->SetOnChange(ca.event());
        b->SetOnChange(cb.event());
        a->SetValue(9);
        QCOMPARE(cb.calls, 1);
        QCOMPARE(b->Value(), 9);
    }

    void throwingHandlerClearsTheGuard()
    {
        auto p = makePanel(8);
        ChangeCounter counter;
        counter.action = [](QObject *) { throw std::runtime_error("handler failed"); };
        p->SetOnChange(counter.event());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, p->SetValue(7));
        // The value is written before the handler runs, so it stands although the handler threw.
        QCOMPARE(p->Value(), 7);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, p->SetBit(3, true));
        // The second call proves that the guard was released when the first exception passed
        // through. Had it stayed set, SetBit would have thrown nothing.
        QCOMPARE(counter.calls, 2);
        counter.action = nullptr;
        p->SetValue(1);
        QCOMPARE(counter.calls, 3);
    }
};

QTEST_MAIN(TestBitRegister)
#include "tst_bitregister.moc"
