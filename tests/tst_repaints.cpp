// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UAdd.h"
#include "support/adderwindow.h"
#include "support/eventcounter.h"
#include "support/eventloop.h"

#include <QTest>
#include <memory>

// An action repaints only what it changed, once, and lays nothing out again. The counts
// are read once the window has made every repaint asked for until then (PaintProbe): a
// repaint that comes late is still counted, and a count of none means none was asked for.
class TestRepaints : public QObject
{
    Q_OBJECT

    std::unique_ptr<TfrmAdd> f;
    PaintProbe *probe = nullptr; // owned by the window
    std::unique_ptr<EventCounter> counter;

private slots:
    void init()
    {
        f = makeWindow();
        QVERIFY(f);
        probe = new PaintProbe(f.get());
        f->edS1->SetText(QStringLiteral("10"));
        f->edS2->SetText(QStringLiteral("7"));
        QVERIFY(probe->waitForRepaints());
        counter = std::make_unique<EventCounter>();
        QList<QWidget *> parts = f->findChildren<QWidget *>();
        parts.removeOne(probe);
        counter->watch(parts);
    }
    void cleanup()
    {
        f.reset();
        counter.reset();
    }

    void wholeAdditionPaintsEachChangedRegisterOnce()
    {
        f->btnAddClick(nullptr);
        QVERIFY(probe->waitForRepaints());
        QCOMPARE(f->edSum->Text(), QStringLiteral("17"));
        QCOMPARE(counter->paints(f->bpS->grid()), 1);
        QCOMPARE(counter->paints(f->bpC->grid()), 1);
        QCOMPARE(counter->paints(f->edSum), 1);
        QCOMPARE(counter->paints(f->progBar), 1);
        QCOMPARE(counter->paints(f->bp1->grid()), 0);
        QCOMPARE(counter->paints(f->bp2->grid()), 0);
        QCOMPARE(counter->paints(f->edS1), 0);
        QCOMPARE(counter->total().resize, 0);
    }

    void singleStepPaintsOnlyWhatItWrote()
    {
        f->btnSingleStepClick(nullptr); // bit 0: 0 + 1 gives sum bit 1, no carry
        QVERIFY(probe->waitForRepaints());
        QCOMPARE(counter->paints(f->bpS->grid()), 1);
        QCOMPARE(counter->paints(f->bpC->grid()), 0); // carry bit 1 stays clear
        QCOMPARE(counter->paints(f->bp1->grid()), 0);
        QCOMPARE(counter->paints(f->bp2->grid()), 0);
        QCOMPARE(counter->paints(f->progBar), 1);
        QCOMPARE(counter->total().resize, 0);
    }

    void typedDigitRepaintsItsRegisterOnly()
    {
        f->edS1->setFocus();
        QVERIFY(probe->waitForRepaints());
        counter->reset();
        QTest::keyClick(f->edS1, Qt::Key_1); // "101"
        QVERIFY(probe->waitForRepaints());
        QCOMPARE(f->bp1->Value(), 101);
        QCOMPARE(counter->paints(f->bp1->grid()), 1);
        QCOMPARE(counter->paints(f->bp2->grid()), 0);
        QCOMPARE(counter->paints(f->bpC->grid()), 0);
        QCOMPARE(counter->paints(f->bpS->grid()), 0);
        QCOMPARE(counter->total().resize, 0);
    }
};

QTEST_MAIN(TestRepaints)
#include "tst_repaints.moc"
