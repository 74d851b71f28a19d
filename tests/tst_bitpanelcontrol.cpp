#include "UBitPanel.h"
#include "label.h"
#include "stringgrid.h"
#include "support/changecounter.h"
#include "support/factories.h"
#include "support/input.h"

#include <QImage>
#include <QTest>
#include <memory>

namespace
{

QPoint cellCentre(const TStringGrid *g, int col, int row)
{
    return g->CellRect(col, row).center();
}

} // namespace

class TestBitPanelControl : public QObject
{
    Q_OBJECT

private slots:
    void constructionRunsNoLayout()
    {
        TBitPanel p(nullptr);
        QCOMPARE(p.Height(), 2 * 24 + 12);
        QCOMPARE(p.Grid()->Left(), 100);
        QCOMPARE(p.Grid()->Top(), 4);
        QCOMPARE(p.HeaderLabel()->Caption(), QStringLiteral("Bit Nr.:"));
        QCOMPARE(p.ValueLabel()->Caption(), QStringLiteral("Bit:"));
        QCOMPARE(p.HeaderLabel()->Left(), 4);
        QCOMPARE(p.ValueLabel()->Left(), 4);
        QVERIFY(!p.Parent());
        // Writing the bit count without a parent does not lay out either.
        p.SetBitCount(12);
        QCOMPARE(p.Grid()->Left(), 100);
        QCOMPARE(p.Height(), 60);
    }

    void layoutFollowsTheFormulas_data()
    {
        QTest::addColumn<int>("bits");
        QTest::newRow("8 bits") << 8;
        QTest::newRow("9 bits") << 9;
        QTest::newRow("32 bits") << 32;
    }
    void layoutFollowsTheFormulas()
    {
        QFETCH(int, bits);
        PlacedPanel p = placePanel(bits);
        TBitPanel *bp = p.panel;
        const TStringGrid *g = bp->Grid();
        const int w = TBitPanel::ColumnWidth(bp->font());
        QCOMPARE(g->DefaultColWidth(), w);
        QCOMPARE(g->ClientWidth(), (w + 1) * bits);
        QCOMPARE(g->ClientHeight(), (24 + 1) * 2);
        QCOMPARE(g->Width(), g->ClientWidth() + 4);
        QCOMPARE(g->Left(), bp->HeaderLabel()->Width() + 8);
        QCOMPARE(g->Top(), 4);
        QCOMPARE(bp->Width() - g->Width(), bp->HeaderLabel()->Width() + 12);
        QCOMPARE(bp->Height(), g->Height() + 8);
        QCOMPARE(bp->Height(), 62);
        QCOMPARE(bp->HeaderLabel()->Top(), (24 - bp->HeaderLabel()->Height()) / 2 + 4);
        QCOMPARE(bp->ValueLabel()->Top(), (3 * 24 - bp->ValueLabel()->Height()) / 2 + 4);
        // The layout never moves the panel.
        QCOMPARE(bp->pos(), QPoint(10, 10));
    }

    void resizeRestoresTheLayout()
    {
        PlacedPanel p = placePanel(8);
        p.host->show();
        const QSize laidOut = p.panel->size();
        p.panel->resize(50, 300);
        QCOMPARE(p.panel->size(), laidOut);
        p.panel->SetWidth(999);
        QCOMPARE(p.panel->size(), laidOut);
    }

    void windowCreationLaysOut()
    {
        TBitPanel p(nullptr);
        p.SetBitCount(9);
        QCOMPARE(p.Height(), 60);
        p.ensurePolished();
        QCOMPARE(p.Height(), 62);
        QCOMPARE(p.Width() - p.Grid()->Width(), p.HeaderLabel()->Width() + 12);
    }

    void headerTextsAreClippedNotWidened()
    {
        PlacedPanel p = placePanel(32);
        const int w = TBitPanel::ColumnWidth(p.panel->font());
        QCOMPARE(p.panel->Grid()->DefaultColWidth(), w);
        QVERIFY(p.panel->Grid()->fontMetrics().horizontalAdvance(p.panel->Grid()->Cell(0, 0)) > w);
        // The next header cell's left part shows nothing of the long text: its pixels left
        // of the own text's start are the header background.
        const QImage img = p.panel->Grid()->grab().toImage();
        const QRect next = p.panel->Grid()->CellRect(1, 0);
        const QColor bg = p.panel->Grid()->palette().color(QPalette::Button);
        for (int y = next.top(); y <= next.bottom(); ++y)
            QCOMPARE(img.pixelColor(next.left(), y), bg);
    }

    void doubleClickOnValueCellTogglesIt()
    {
        PlacedPanel p = placePanel(8);
        ChangeCounter counter;
        p.panel->SetOnChange(counter.event());
        TStringGrid *g = p.panel->Grid();
        doubleClickCell(g, 3, 1);
        QCOMPARE(g->Col(), 3);
        QCOMPARE(p.panel->Value(), 1 << 4);
        QCOMPARE(counter.calls, 1);
        QCOMPARE(counter.senders.first(), p.panel);
        doubleClickCell(g, 3, 1);
        QCOMPARE(p.panel->Value(), 0);
        QCOMPARE(counter.calls, 2);
    }

    void doubleClickOnHeaderTogglesCurrentColumn()
    {
        PlacedPanel p = placePanel(8);
        TStringGrid *g = p.panel->Grid();
        // Before any selection the current cell is the most significant bit's.
        QCOMPARE(g->Col(), 0);
        QCOMPARE(g->Row(), 1);
        doubleClickCell(g, 6, 0);
        QCOMPARE(p.panel->Value(), 128);
        QCOMPARE(g->Row(), 1);
        // After selecting a value cell, a header double click toggles that one.
        QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, cellCentre(g, 5, 1));
        QCOMPARE(g->Col(), 5);
        doubleClickCell(g, 1, 0);
        QCOMPARE(p.panel->Value(), 128 + 4);
    }

    void toggleUsesTheGuard()
    {
        PlacedPanel p = placePanel(8);
        ChangeCounter counter;
        counter.action = [&](QObject *) { p.panel->SetValue(0xF0); };
        p.panel->SetOnChange(counter.event());
        doubleClickCell(p.panel->Grid(), 7, 1);
        QCOMPARE(counter.calls, 1);
        QCOMPARE(p.panel->Value(), 0xF0);
        counter.action = [](QObject *) { throw std::runtime_error("fails"); };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, p.panel->GridDblClick(nullptr));
        counter.action = nullptr;
        p.panel->SetValue(1);
        QCOMPARE(counter.calls, 3);
    }

    void arrowKeysMoveButNeverToggle_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("col");
        QTest::newRow("right twice") << QList<int>{Qt::Key_Right, Qt::Key_Right} << 2;
        QTest::newRow("left stops at the edge") << QList<int>{Qt::Key_Left, Qt::Key_Left} << 0;
        QTest::newRow("end") << QList<int>{Qt::Key_End} << 7;
        QTest::newRow("end, then right stays") << QList<int>{Qt::Key_End, Qt::Key_Right} << 7;
        QTest::newRow("up stays in the value row") << QList<int>{Qt::Key_Up, Qt::Key_Right} << 1;
        QTest::newRow("space, enter and digits toggle nothing")
            << QList<int>{Qt::Key_Space, Qt::Key_Return, Qt::Key_1, Qt::Key_0} << 0;
    }
    void arrowKeysMoveButNeverToggle()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, col);
        PlacedPanel p = placePanel(8);
        ChangeCounter counter;
        p.panel->SetOnChange(counter.event());
        for (int k : keys)
            QTest::keyClick(p.panel->Grid(), Qt::Key(k));
        QCOMPARE(p.panel->Grid()->Col(), col);
        QCOMPARE(p.panel->Grid()->Row(), 1);
        QCOMPARE(p.panel->Value(), 0);
        QCOMPARE(counter.calls, 0);
    }

    void colourModePaintsRedAndGreen_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("value");
        QTest::newRow("8 bits, 10") << 8 << 10;
        QTest::newRow("9 bits, 0x155") << 9 << 0x155;
        QTest::newRow("8 bits, all set") << 8 << 255;
    }
    void colourModePaintsRedAndGreen()
    {
        QFETCH(int, bits);
        QFETCH(int, value);
        PlacedPanel p = placePanel(bits, true);
        p.panel->SetValue(value);
        TStringGrid *g = p.panel->Grid();
        const QImage img = p.panel->Grid()->grab().toImage();
        for (int c = 0; c < bits; ++c) {
            const QRect r = g->CellRect(c, 1);
            const QColor want = p.panel->CellIsSet(c) ? QColor(255, 0, 0) : QColor(0, 128, 0);
            QCOMPARE(img.pixelColor(r.center()), want);
            QCOMPARE(img.pixelColor(r.left() + 2, r.top() + 2), want);
            // Outlined with the silver line pen.
            QCOMPARE(img.pixelColor(r.left(), r.center().y()), QColor(192, 192, 192));
            QCOMPARE(img.pixelColor(r.right(), r.center().y()), QColor(192, 192, 192));
        }
        // Header cells keep their own drawing.
        QCOMPARE(img.pixelColor(g->CellRect(0, 0).topLeft() + QPoint(1, 1)),
                 g->palette().color(QPalette::Button));
    }

    void plainModeShowsTheTexts()
    {
        PlacedPanel p = placePanel(8, false);
        p.panel->SetValue(0x80);
        TStringGrid *g = p.panel->Grid();
        const QImage img = g->grab().toImage();
        const QColor base = g->palette().color(QPalette::Base);
        auto cellImage = [&](int c) { return img.copy(g->CellRect(c, 1)); };
        // No colour boxes, the window colour behind the text, and the digit drawn.
        for (int c = 0; c < 8; ++c) {
            const QImage cell = cellImage(c);
            QCOMPARE(cell.pixelColor(1, 1), base);
            QVERIFY(cell.pixelColor(cell.width() / 2, cell.height() / 2) != QColor(255, 0, 0));
            int ink = 0;
            for (int y = 0; y < cell.height(); ++y)
                for (int x = 0; x < cell.width(); ++x)
                    ink += cell.pixelColor(x, y) != base;
            QVERIFY2(ink > 5, "a digit is drawn");
        }
        QVERIFY(cellImage(0) != cellImage(1)); // " 1 " and " 0 " differ
        QCOMPARE(cellImage(1), cellImage(2));  // two " 0 " cells look alike
        // Turning colour on shows the boxes.
        p.panel->SetUseColor(true);
        QCOMPARE(g->grab().toImage().pixelColor(g->CellRect(0, 1).center()), QColor(255, 0, 0));
    }

    void focusFrameOnTheCurrentCell()
    {
        PlacedPanel p = placePanel(8, true);
        p.host->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.host.get()));
        p.panel->Grid()->setFocus();
        QTRY_VERIFY(p.panel->Grid()->hasFocus());
        const QImage img = p.panel->Grid()->grab().toImage();
        const QRect r = p.panel->Grid()->CellRect(0, 1);
        int dark = 0;
        for (int x = r.left(); x <= r.right(); ++x)
            dark += img.pixelColor(x, r.top()) == QColor(0, 0, 0);
        QVERIFY2(dark > r.width() / 4, "dotted frame along the top edge");
    }
};

QTEST_MAIN(TestBitPanelControl)
#include "tst_bitpanelcontrol.moc"
