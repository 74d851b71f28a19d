// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UAdd.h"
#include "support/adderwindow.h"
#include "support/checks.h"
#include "support/paneldesign.h"
#include "support/window.h"
#include "support/windowparts.h"

#include <QTest>
#include <memory>

namespace
{

using namespace PanelDesign;
// Every register is laid out to 2 x (24 + 1) + 4 + 8 = 62 pixels high.
constexpr int kPanelHeight = panelHeight();

} // namespace

// Run under several display settings (see CMakeLists.txt): the mapping of the stored
// layout onto the screen must keep the bit columns aligned and everything visible.
class TestGeometry : public QObject
{
    Q_OBJECT

    std::unique_ptr<TfrmAdd> f;

    QRect bitCell(TBitPanel *bp, int bit) const { return bitCellInWindow(*f, bp, bit); }

    // Where the low `bits` bits of a register stand across the window, one entry a bit:
    // "bit 3: 331..359".
    QStringList columns(TBitPanel *bp, int bits) const
    {
        QStringList out;
        for (int bit = 0; bit < bits; ++bit) {
            const QRect r = bitCell(bp, bit);
            out << QStringLiteral("bit %1: %2..%3").arg(bit).arg(r.left()).arg(r.right());
        }
        return out;
    }

private slots:
    void init()
    {
        f = makeWindow();
        QVERIFY(f);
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
            PLUS_VERIFY_OP(bp, bp->Height(), ==, kPanelHeight);
            PLUS_VERIFY_OP(bp, bp->Width(), ==,
                           bp->grid()->Left() + bp->grid()->Width() + kWidthBeyondGrid);
        }
        const QList<QRect> before = geometries(&hidden);
        QVERIFY(showWindow(&hidden));
        QCOMPARE(geometries(&hidden), before);
        QCOMPARE(geometries(&hidden), geometries(f.get()));
    }

    void bitColumnsStandInOneLine()
    {
        for (TBitPanel *bp : {f->bp2, f->bpC, f->bpS})
            PLUS_VERIFY_OP(bp, columns(bp, 8), ==, columns(f->bp1, 8));
        QCOMPARE(columns(f->bpC, 9), columns(f->bpS, 9));
        // And the right edges of all four registers meet.
        for (TBitPanel *bp : {f->bp2, f->bpC, f->bpS})
            PLUS_VERIFY_OP(bp, bp->geometry().right(), ==, f->bp1->geometry().right());
    }

    void everythingInsideAndApart()
    {
        for (QWidget *w : windowComponents(*f))
            QVERIFY2(w->isVisible(), qPrintable(w->objectName() + " is hidden"));
        const QStringList faults = placementFaults(*f);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QCOMPARE(f->Panel1->geometry(), QRect(0, 0, f->width(), f->Panel1->height()));
    }

    void noTextIsClipped()
    {
        const QStringList faults = cutTextFaults(*f);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        for (TLabel *l : {f->Label1, f->Label2, f->Label3})
            PLUS_VERIFY_OP(l, l->height(), >=, l->fontMetrics().height());
    }

    void arrangementAndPanelSizes()
    {
        const QList<std::pair<QWidget *, QWidget *>> stacked{
            {f->Panel1, f->Label1}, {f->Label1, f->edS1}, {f->edS1, f->edS2},
            {f->bp1, f->bp2},       {f->bp2, f->bpC},     {f->bpC, f->bpS},
            {f->Label3, f->edSum},  {f->bpS, f->progBar}, {f->btnSingleStep, f->btnAdd}};
        for (const auto &[upper, lower] : stacked)
            PLUS_VERIFY_OP(upper->objectName() + " above " + lower->objectName(),
                           upper->geometry().bottom(), <, lower->geometry().top());
        const QList<std::pair<QWidget *, QWidget *>> sideBySide{{f->edS1, f->bp1},
                                                                {f->edSum, f->bpS},
                                                                {f->btnSingleStep, f->progBar},
                                                                {f->btnAdd, f->btnClose}};
        for (const auto &[left, right] : sideBySide)
            PLUS_VERIFY_OP(left->objectName() + " left of " + right->objectName(),
                           left->geometry().right(), <, right->geometry().left());
        // Each label heads its row: it is level with its register, left of it.
        QCOMPARE_GT(f->Label2->geometry().center().y(), f->bpC->geometry().top());
        QCOMPARE_LT(f->Label2->geometry().center().y(), f->bpC->geometry().bottom());
        // The window's font (DejaVu Sans) leaves room for the weights in " 15  ", so a
        // column is as wide as that text; the labels' tops follow the design's formula.
        for (TBitPanel *bp : {f->bp1, f->bp2, f->bpC, f->bpS}) {
            const QFontMetrics fm(bp->font());
            const int w = fm.horizontalAdvance(QStringLiteral(" 15  "));
            PLUS_VERIFY_OP(bp, bp->Height(), ==, kPanelHeight);
            PLUS_VERIFY_OP(bp, bp->Width() - bp->grid()->Width(), ==,
                           widthBesideGrid(bp->headerLabel()->Width()));
            PLUS_VERIFY_OP(bp, bp->grid()->DefaultColWidth(), ==, w);
            PLUS_VERIFY_OP(bp, bp->grid()->ClientWidth(), ==, gridClientWidth(w, bp->BitCount()));
            const int h = bp->headerLabel()->Height();
            PLUS_VERIFY_OP(bp, bp->valueLabel()->Height(), ==, h);
            PLUS_VERIFY_OP(bp, bp->headerLabel()->Top(), ==, headerLabelTop(h));
            PLUS_VERIFY_OP(bp, bp->valueLabel()->Top(), ==, valueLabelTop(h));
        }
    }
};

QTEST_MAIN(TestGeometry)
#include "tst_geometry.moc"
