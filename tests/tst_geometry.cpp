#include "UAdd.h"

#include <QTest>
#include <memory>

// Run under several display settings (see CMakeLists.txt): the mapping of the stored
// layout onto the screen must keep the bit columns aligned and everything visible.
class TestGeometry : public QObject
{
    Q_OBJECT

    std::unique_ptr<TfrmAdd> f;

    // A bit's value cell in window coordinates.
    QRect bitCell(TBitPanel *bp, int bit) const
    {
        const QRect r = bp->Grid()->CellRect(bp->BitCount() - 1 - bit, 1);
        return QRect(bp->Grid()->mapTo(f.get(), r.topLeft()), r.size());
    }

    QList<QWidget *> components() const
    {
        return {f->Label1, f->Label2,        f->Label3, f->bp1,      f->bp2,
                f->bpC,    f->bpS,           f->edS1,   f->edS2,     f->edSum,
                f->Panel1, f->btnSingleStep, f->btnAdd, f->btnClose, f->progBar};
    }

private slots:
    void init()
    {
        f = std::make_unique<TfrmAdd>(nullptr);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        qInfo("device pixel ratio %.2f, client %dx%d", f->devicePixelRatioF(), f->width(),
              f->height());
    }
    void cleanup() { f.reset(); }

    // The window is laid out when it is made, not when it is first shown: what FormCreate
    // and other code see before showing is what the user sees.
    void layoutIsFinalBeforeShow()
    {
        TfrmAdd hidden(nullptr);
        QVERIFY(!hidden.isVisible());
        auto geometries = [](TfrmAdd *w) {
            QList<QRect> out{w->rect()};
            for (QWidget *c : w->findChildren<QWidget *>())
                out << QRect(c->mapTo(w, QPoint(0, 0)), c->size());
            return out;
        };
        for (TBitPanel *bp : {hidden.bp1, hidden.bp2, hidden.bpC, hidden.bpS}) {
            QCOMPARE(bp->Height(), 62);
            QCOMPARE(bp->Width(), bp->Grid()->Left() + bp->Grid()->Width() + 4);
        }
        const QList<QRect> before = geometries(&hidden);
        hidden.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hidden));
        QCOMPARE(geometries(&hidden), before);
        QCOMPARE(geometries(&hidden), geometries(f.get()));
    }

    void bitColumnsStandInOneLine()
    {
        for (int bit = 0; bit < 8; ++bit) {
            const QRect ref = bitCell(f->bp1, bit);
            for (TBitPanel *bp : {f->bp2, f->bpC, f->bpS}) {
                const QRect r = bitCell(bp, bit);
                QCOMPARE(r.left(), ref.left());
                QCOMPARE(r.right(), ref.right());
            }
        }
        QCOMPARE(bitCell(f->bpC, 8).left(), bitCell(f->bpS, 8).left());
        QCOMPARE(bitCell(f->bpC, 8).right(), bitCell(f->bpS, 8).right());
        // And the right edges of all four registers meet.
        for (TBitPanel *bp : {f->bp2, f->bpC, f->bpS})
            QCOMPARE(bp->geometry().right(), f->bp1->geometry().right());
    }

    void everythingInsideAndApart()
    {
        const QRect client = f->rect();
        const QList<QWidget *> all = components();
        for (QWidget *w : all) {
            QVERIFY2(client.contains(w->geometry()), qPrintable(w->objectName()));
            QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
        }
        for (qsizetype i = 0; i < all.size(); ++i)
            for (qsizetype j = i + 1; j < all.size(); ++j)
                QVERIFY2(!all[i]->geometry().intersects(all[j]->geometry()),
                         qPrintable(all[i]->objectName() + " overlaps " + all[j]->objectName()));
        QCOMPARE(f->Panel1->geometry(), QRect(0, 0, f->width(), f->Panel1->height()));
    }

    void noTextIsClipped()
    {
        for (TLabel *l : {f->Label1, f->Label2, f->Label3}) {
            QVERIFY(l->width() >= l->fontMetrics().horizontalAdvance(l->Caption()));
            QVERIFY(l->height() >= l->fontMetrics().height());
        }
        for (TButton *b : {f->btnSingleStep, f->btnAdd, f->btnClose}) {
            const QString text = QString(b->Caption()).remove(u'&');
            QVERIFY2(b->width() >= b->fontMetrics().horizontalAdvance(text) + 12, qPrintable(text));
            QVERIFY(b->height() >= b->fontMetrics().height() + 4);
        }
        for (TEdit *e : {f->edS1, f->edS2, f->edSum}) {
            QVERIFY(e->height() >= e->sizeHint().height() - 2);
            QVERIFY(e->width() >=
                    e->fontMetrics().horizontalAdvance(QStringLiteral("-2147483648")));
        }
        QVERIFY(f->Panel1->width() >=
                f->Panel1->fontMetrics().horizontalAdvance(f->Panel1->Caption()) + 4);
        QVERIFY(f->Panel1->height() >= f->Panel1->fontMetrics().height() + 4);
        // Register labels fit beside their grids.
        for (TBitPanel *bp : {f->bp1, f->bp2, f->bpC, f->bpS}) {
            QVERIFY(bp->HeaderLabel()->geometry().right() < bp->Grid()->x());
            QVERIFY(bp->ValueLabel()->geometry().right() < bp->Grid()->x());
        }
    }

    void arrangementAndPanelSizes()
    {
        auto below = [](QWidget *upper, QWidget *lower) {
            return upper->geometry().bottom() < lower->geometry().top();
        };
        auto leftOf = [](QWidget *a, QWidget *b) {
            return a->geometry().right() < b->geometry().left();
        };
        QVERIFY(below(f->Panel1, f->Label1));
        QVERIFY(below(f->Label1, f->edS1));
        QVERIFY(below(f->edS1, f->edS2));
        QVERIFY(below(f->bp1, f->bp2));
        QVERIFY(below(f->bp2, f->bpC));
        QVERIFY(below(f->bpC, f->bpS));
        QVERIFY(below(f->Label3, f->edSum));
        QVERIFY(below(f->bpS, f->progBar));
        QVERIFY(below(f->btnSingleStep, f->btnAdd));
        QVERIFY(leftOf(f->edS1, f->bp1));
        QVERIFY(leftOf(f->edSum, f->bpS));
        QVERIFY(leftOf(f->btnSingleStep, f->progBar));
        QVERIFY(leftOf(f->btnAdd, f->btnClose));
        // Each label heads its row: it is level with its register, left of it.
        QVERIFY(f->Label2->geometry().center().y() > f->bpC->geometry().top());
        QVERIFY(f->Label2->geometry().center().y() < f->bpC->geometry().bottom());
        for (TBitPanel *bp : {f->bp1, f->bp2, f->bpC, f->bpS}) {
            QCOMPARE(bp->Height(), 62);
            QCOMPARE(bp->Width() - bp->Grid()->Width(), bp->HeaderLabel()->Width() + 12);
            QCOMPARE(bp->Grid()->ClientWidth(),
                     (TBitPanel::ColumnWidth(bp->font()) + 1) * bp->BitCount());
        }
    }
};

QTEST_MAIN(TestGeometry)
#include "tst_geometry.moc"
