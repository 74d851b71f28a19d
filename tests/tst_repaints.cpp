#include "UAdd.h"
#include "support/eventcounter.h"

#include <QTest>
#include <memory>

// An action repaints only what it changed, once, and lays nothing out again.
class TestRepaints : public QObject
{
    Q_OBJECT

    std::unique_ptr<TfrmAdd> f;
    std::unique_ptr<EventCounter> counter;

    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        f = std::make_unique<TfrmAdd>(nullptr);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        f->edS1->SetText(QStringLiteral("10"));
        f->edS2->SetText(QStringLiteral("7"));
        settle();
        counter = std::make_unique<EventCounter>();
        counter->watch(f->findChildren<QWidget *>());
    }
    void cleanup()
    {
        f.reset();
        counter.reset();
    }

    void wholeAdditionPaintsEachChangedRegisterOnce()
    {
        f->btnAddClick(nullptr);
        settle();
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
        settle();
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
        settle();
        counter->reset();
        QTest::keyClick(f->edS1, Qt::Key_1); // "101"
        settle();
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
