#include "UAdd.h"

#include <QHash>
#include <QTest>
#include <memory>

// Counts paint and resize events per widget.
class EventCounter : public QObject
{
public:
    QHash<QObject *, int> paints, resizes;

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints[o];
        else if (e->type() == QEvent::Resize)
            ++resizes[o];
        return false;
    }
    void clear()
    {
        paints.clear();
        resizes.clear();
    }
};

// An action repaints only what it changed, once, and lays nothing out again.
class TestRepaints : public QObject
{
    Q_OBJECT

    std::unique_ptr<TfrmAdd> f;
    EventCounter counter;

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
        counter.clear();
        for (QWidget *w : f->findChildren<QWidget *>())
            w->installEventFilter(&counter);
    }
    void cleanup() { f.reset(); }

    void wholeAdditionPaintsEachChangedRegisterOnce()
    {
        f->btnAddClick(nullptr);
        settle();
        QCOMPARE(f->edSum->Text(), QStringLiteral("17"));
        QCOMPARE(counter.paints.value(f->bpS->Grid()), 1);
        QCOMPARE(counter.paints.value(f->bpC->Grid()), 1);
        QCOMPARE(counter.paints.value(f->edSum), 1);
        QCOMPARE(counter.paints.value(f->progBar), 1);
        QCOMPARE(counter.paints.value(f->bp1->Grid()), 0);
        QCOMPARE(counter.paints.value(f->bp2->Grid()), 0);
        QCOMPARE(counter.paints.value(f->edS1), 0);
        QVERIFY(counter.resizes.isEmpty());
    }

    void singleStepPaintsOnlyWhatItWrote()
    {
        f->btnSingleStepClick(nullptr); // bit 0: 0 + 1 gives sum bit 1, no carry
        settle();
        QCOMPARE(counter.paints.value(f->bpS->Grid()), 1);
        QCOMPARE(counter.paints.value(f->bpC->Grid()), 0); // carry bit 1 stays clear
        QCOMPARE(counter.paints.value(f->bp1->Grid()), 0);
        QCOMPARE(counter.paints.value(f->bp2->Grid()), 0);
        QCOMPARE(counter.paints.value(f->progBar), 1);
        QVERIFY(counter.resizes.isEmpty());
    }

    void typedDigitRepaintsItsRegisterOnly()
    {
        f->edS1->setFocus();
        settle();
        counter.clear();
        QTest::keyClick(f->edS1, Qt::Key_1); // "101"
        settle();
        QCOMPARE(f->bp1->Value(), 101);
        QCOMPARE(counter.paints.value(f->bp1->Grid()), 1);
        QCOMPARE(counter.paints.value(f->bp2->Grid()), 0);
        QCOMPARE(counter.paints.value(f->bpC->Grid()), 0);
        QCOMPARE(counter.paints.value(f->bpS->Grid()), 0);
        QVERIFY(counter.resizes.isEmpty());
    }
};

QTEST_MAIN(TestRepaints)
#include "tst_repaints.moc"
