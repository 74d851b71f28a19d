// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UAdd.h"
#include "UBitPanel.h"
#include "progressbar.h"
#include "support/changecounter.h"

#include <QTest>
#include <memory>

namespace
{

// Drives the adder form's click handlers directly, with no mouse or keyboard events, and checks
// the registers, the current bit and the progress bar after single steps and full runs. A test
// gets a form from makeForm, with the addends set, carry and sum cleared and the position at bit
// 0, then advances it with step or runs it out with btnAddClick. The form carries its state from
// click to click, so the order of calls within a test matters. The expected carry register holds,
// at each position, the carry that enters it.
std::unique_ptr<TfrmAdd> makeForm(int a, int b)
{
    auto f = std::make_unique<TfrmAdd>(nullptr);
    f->bp1->SetValue(a);
    f->bp2->SetValue(b);
    f->bpC->SetValue(0);
    f->bpS->SetValue(0);
    f->SetCurBit(0);
    return f;
}

void step(TfrmAdd &f)
{
    f.btnSingleStepClick(nullptr);
}

} // namespace

class TestStepper : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs runToTheEnd once for each row added here. The carries column is (a + b) ^ a ^
    // b: for 10 + 7 that is 17 ^ 13 = 28, so carries enter bits 2, 3 and 4.
    void runToTheEnd_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("sum");
        QTest::addColumn<int>("carries");
        QTest::newRow("10 + 7") << 10 << 7 << 17 << 28;
        QTest::newRow("255 + 255") << 255 << 255 << 510 << 510;
        QTest::newRow("0 + 0") << 0 << 0 << 0 << 0;
        QTest::newRow("128 + 128: only the final carry") << 128 << 128 << 256 << 256;
        QTest::newRow("255 + 1: carries ripple through") << 255 << 1 << 256 << 510;
    }
    void runToTheEnd()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, sum);
        QFETCH(int, carries);
        auto f = makeForm(a, b);
        f->btnAddClick(nullptr);
        QCOMPARE(f->bpS->Value(), sum);
        QCOMPARE(f->bpC->Value(), carries);
        // The finished position is 9, one past the top sum bit 8, and the progress bar shows 9
        // minus the position.
        QCOMPARE(f->curBit(), 9);
        QCOMPARE(f->progBar->Position(), 0);
        QCOMPARE(f->bp1->Value(), a);
        QCOMPARE(f->bp2->Value(), b);
    }

    void progressCountsDownAndNeverRestsAtOne()
    {
        auto f = makeForm(0, 0);
        QCOMPARE(f->progBar->Position(), 9);
        // One entry a click: a failure names the click by its index.
        QList<int> positions, curBits;
        for (int i = 0; i < 8; ++i) {
            step(*f);
            positions << f->progBar->Position();
            curBits << f->curBit();
        }
        // The eighth click adds bit 7 and moves the last carry into sum bit 8, so the position
        // jumps from 7 to 9 and the bar from 2 to 0.
        QCOMPARE(positions, (QList<int>{8, 7, 6, 5, 4, 3, 2, 0}));
        QCOMPARE(curBits, (QList<int>{1, 2, 3, 4, 5, 6, 7, 9}));
    }

    void completeStateIgnoresFurtherClicks()
    {
        auto f = makeForm(200, 100);
        f->btnAddClick(nullptr);
        ChangeCounter sums;
        // Attached only after the run has finished, so the count covers just the two extra clicks.
        f->bpS->SetOnChange(sums.event());
        step(*f);
        f->btnAddClick(nullptr);
        QCOMPARE(sums.calls, 0);
        QCOMPARE(f->bpS->Value(), 300);
        QCOMPARE(f->curBit(), 9);
        QCOMPARE(f->progBar->Position(), 0);
    }

    void everyStepWritesTheSum()
    {
        // With 0 + 0 the sum stays 0 throughout, so the counter shows that a write is reported
        // even when the value is unchanged.
        auto f = makeForm(0, 0);
        ChangeCounter sums;
        f->bpS->SetOnChange(sums.event());
        QList<int> calls;
        for (int i = 0; i < 8; ++i) {
            step(*f);
            calls << sums.calls;
        }
        // The eighth click also moves the final carry.
        QCOMPARE(calls, (QList<int>{1, 2, 3, 4, 5, 6, 7, 9}));
    }

    void partialSumsShowAsTheyGrow()
    {
        auto f = makeForm(0xFF, 0x01);
        QList<int> sums, carries;
        for (int i = 0; i < 8; ++i) {
            step(*f);
            sums << f->bpS->Value();
            carries << f->bpC->Value();
        }
        // In 255 + 1 each bit from 0 to 7 adds up to 0 with a carry out; only the final carry sets
        // bit 8, giving 256.
        QCOMPARE(sums, (QList<int>{0, 0, 0, 0, 0, 0, 0, 256}));
        QCOMPARE(carries, (QList<int>{2, 6, 14, 30, 62, 126, 254, 510}));
    }

    void addAfterThreeStepsRunsTheRest()
    {
        auto f = makeForm(10, 7);
        ChangeCounter sums;
        f->bpS->SetOnChange(sums.event());
        step(*f);
        step(*f);
        step(*f);
        QCOMPARE(f->curBit(), 3);
        QCOMPARE(f->progBar->Position(), 6);
        f->btnAddClick(nullptr);
        // Three single steps, five remaining bits and the final carry make nine writes.
        QCOMPARE(sums.calls, 9);
        QCOMPARE(f->bpS->Value(), 17);
        QCOMPARE(f->curBit(), 9);
    }

    void handSetCarryAtCurrentPositionCounts()
    {
        auto f = makeForm(0, 0);
        step(*f);
        step(*f);
        step(*f);
        // Three steps have left bit 3 as the next to add, so this carry is an input of the next
        // step: 0 + 0 + 1 gives sum 8 and no carry into bit 4.
        f->bpC->SetBit(3, true);
        step(*f);
        QVERIFY(f->bpS->GetBit(3));
        QVERIFY(!f->bpC->GetBit(4));
        QCOMPARE(f->bpS->Value(), 8);
    }

    void handSetCarryAboveIsOverwritten()
    {
        auto f = makeForm(0, 0);
        step(*f);
        step(*f);
        // The next step adds bit 2 and writes its carry out, here 0, into bit 3, so the hand-set
        // carry is lost before bit 3 is added.
        f->bpC->SetBit(3, true);
        step(*f);
        QVERIFY(!f->bpC->GetBit(3));
        step(*f);
        QVERIFY(!f->bpS->GetBit(3));
        f->btnAddClick(nullptr);
        QCOMPARE(f->bpS->Value(), 0);
    }

    void carryIntoBitZeroAddsOne()
    {
        auto f = makeForm(255, 0);
        f->bpC->SetBit(0, true);
        f->btnAddClick(nullptr);
        QCOMPARE(f->bpS->Value(), 256);
        // The carry set by hand stays in bit 0 and a carry enters each of bits 1 to 8, so all nine
        // bits are set.
        QCOMPARE(f->bpC->Value(), 511);
    }

    // All addend pairs: the sum register holds a + b and the carry register the carry
    // into every position, computed here without the stepper.
    void exhaustive()
    {
        auto f = makeForm(0, 0);
        for (int a = 0; a < 256; ++a) {
            for (int b = 0; b < 256; ++b) {
                f->bp1->SetValue(a);
                f->bp2->SetValue(b);
                f->bpC->SetValue(0);
                f->bpS->SetValue(0);
                // The previous pair left the form finished at position 9, where an add does
                // nothing; without this reset only the first pair would be computed.
                f->SetCurBit(0);
                f->btnAddClick(nullptr);
                // A sum bit is the XOR of both addend bits and the incoming carry, so XORing the
                // addends out again leaves the carries.
                const int carries = (a + b) ^ a ^ b;
                if (f->bpS->Value() != a + b || f->bpC->Value() != carries)
                    QFAIL(qPrintable(QStringLiteral("%1 + %2 gave sum %3, carries %4")
                                         .arg(a)
                                         .arg(b)
                                         .arg(f->bpS->Value())
                                         .arg(f->bpC->Value())));
            }
        }
    }
};

QTEST_MAIN(TestStepper)
#include "tst_stepper.moc"
