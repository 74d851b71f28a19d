// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UAdd.h"
#include "support/checks.h"
#include "support/eventloop.h"
#include "support/paneldesign.h"
#include "support/window.h"
#include "support/windowparts.h"
#include "windowfit.h"

#include <QFontInfo>
#include <QScreen>
#include <QTest>
#include <memory>

// The window on screens too small for its design at their scale. The arithmetic is tested
// on its own; the window is tested at several zooms, and shown on the screens of
// screens/*.json (see CMakeLists.txt), each with its size and scale.
namespace
{

// The design's proportions and the column rule at any zoom, as a list of what breaks them.
QStringList zoomedLayoutFaults(const TfrmAdd &f)
{
    QStringList faults = placementFaults(f);
    // Qt's line edit asks for room for a text of at least 14 pixels in its size hint,
    // whatever its font; a field of a smaller font is measured by its font instead: the
    // text's line, the two-pixel frame on both sides and a pixel above and below.
    for (const QString &fault : cutTextFaults(f))
        if (!(fault.startsWith(QLatin1String("ed")) && fault.contains(QLatin1String(": height"))))
            faults << fault;
    for (TEdit *e : {f.edS1, f.edS2, f.edSum})
        if (e->height() < e->fontMetrics().height() + 6)
            faults << QStringLiteral("%1: height %2 for a line of %3")
                          .arg(e->objectName())
                          .arg(e->height())
                          .arg(e->fontMetrics().height());
    if (f.Panel1->geometry() != QRect(0, 0, f.width(), f.Panel1->height()))
        faults << QStringLiteral("the banner %1 does not span the window's width %2")
                      .arg(debugText(f.Panel1->geometry()))
                      .arg(f.width());
    for (int bit = 0; bit < 8; ++bit)
        for (TBitPanel *bp : {f.bp2, f.bpC, f.bpS})
            if (bitCellInWindow(f, bp, bit).left() != bitCellInWindow(f, f.bp1, bit).left())
                faults << QStringLiteral("bit %1 of %2 is not below bit %1 of bp1")
                              .arg(bit)
                              .arg(bp->objectName());
    for (TBitPanel *bp : {f.bp1, f.bp2, f.bpC, f.bpS}) {
        // Every weight ends a pixel short of its cell's grid line.
        const TStringGrid *g = bp->grid();
        const QFontMetrics fm(g->font());
        for (int col = 0; col < bp->BitCount(); ++col) {
            const QString text = g->cell(col, 0).trimmed();
            const int end = TStringGrid::kTextInset + fm.boundingRect(text).right();
            if (end + 1 >= g->DefaultColWidth())
                faults << QStringLiteral("%1: \"%2\" ends at %3 of %4")
                              .arg(bp->objectName(), text)
                              .arg(end)
                              .arg(g->DefaultColWidth());
        }
        const int row = bp->grid()->DefaultRowHeight();
        if (bp->Height() != PanelDesign::panelHeight(row))
            faults << QStringLiteral("%1 is %2 high with rows of %3")
                          .arg(bp->objectName())
                          .arg(bp->Height())
                          .arg(row);
    }
    return faults;
}

QString geometries(const QWidget &w)
{
    QStringList out{debugText(w.geometry())};
    for (const QWidget *c : w.findChildren<QWidget *>())
        out << c->objectName() + QLatin1Char(' ') + debugText(c->geometry()) + QLatin1Char(' ') +
                   QString::number(QFontInfo(c->font()).pixelSize());
    return out.join(u'\n');
}

} // namespace

class TestWindowFit : public QObject
{
    Q_OBJECT

private slots:
    void placeFrame_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("centred") << QSize(600, 500) << QRect(0, 0, 800, 600) << QPoint(100, 50);
        QTest::newRow("centred in an area below a panel")
            << QSize(600, 500) << QRect(0, 40, 800, 560) << QPoint(100, 70);
        QTest::newRow("exactly as large")
            << QSize(800, 600) << QRect(0, 0, 800, 600) << QPoint(0, 0);
        QTest::newRow("too tall: title bar at the top")
            << QSize(600, 700) << QRect(10, 20, 800, 600) << QPoint(110, 20);
        QTest::newRow("too wide: left edge at the left")
            << QSize(900, 500) << QRect(10, 20, 800, 600) << QPoint(10, 70);
        QTest::newRow("too large both ways")
            << QSize(900, 700) << QRect(10, 20, 800, 600) << QPoint(10, 20);
    }
    void placeFrame()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, area);
        QFETCH(QPoint, topLeft);
        QCOMPARE(Plat::placeFrame(frame, area), topLeft);
    }

    // For every font size a window could have and every smaller target: the zoom found
    // gives at most the target, and the next zoom up more than it.
    void largestZoomForEveryFontSize()
    {
        for (int pixels = 1; pixels <= 40; ++pixels)
            for (int target = 1; target < pixels; ++target) {
                const int zoom = Plat::largestZoomFor(pixels, target);
                const QString where = QStringLiteral("%1 px to %2 px").arg(pixels).arg(target);
                PLUS_VERIFY_OP(where, Plat::zoomedPixels(pixels, zoom), <=, target);
                PLUS_VERIFY_OP(where, Plat::zoomedPixels(pixels, zoom + 1), >, target);
            }
        QCOMPARE(Plat::zoomedPixels(13, Plat::kZoomDesigned), 13);
        QCOMPARE(Plat::zoomedPixels(13, 1), 1);
    }

    void zoomToFit_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QMargins>("margins");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<int>("fontPixels");
        // -1: less than `zoom`, with a font at least a pixel smaller.
        QTest::addColumn<int>("expected");
        const QRect hd(0, 0, 1366, 768);
        QTest::newRow("fits: unchanged")
            << 1000 << QSize(646, 560) << QMargins(1, 22, 1, 1) << hd << 13 << 1000;
        QTest::newRow("the frame alone is too tall")
            << 1000 << QSize(646, 760) << QMargins(1, 22, 1, 1) << hd << 13 << -1;
        QTest::newRow("far too large: cut in proportion")
            << 1000 << QSize(1292, 1120) << QMargins(0, 0, 0, 0) << hd << 13
            << int(1000 * 768 / 1120);
        QTest::newRow("a one-pixel font cannot shrink")
            << 77 << QSize(1292, 1120) << QMargins(0, 0, 0, 0) << hd << 13 << 77;
    }
    void zoomToFit()
    {
        QFETCH(int, zoom);
        QFETCH(QSize, client);
        QFETCH(QMargins, margins);
        QFETCH(QRect, area);
        QFETCH(int, fontPixels);
        QFETCH(int, expected);
        const int next = Plat::zoomToFit(zoom, client, margins, area, fontPixels);
        if (expected >= 0) {
            QCOMPARE(next, expected);
        } else {
            QCOMPARE_LT(next, zoom);
            QCOMPARE_LT(Plat::zoomedPixels(fontPixels, next), Plat::zoomedPixels(fontPixels, zoom));
        }
    }

    // Drawn smaller, the window keeps every rule of its layout and its proportions, and
    // what the controls hold; drawn as designed again, it is the same as a new window.
    void zoomKeepsTheLayout_data()
    {
        QTest::addColumn<int>("zoom");
        for (int pixels = 12; pixels >= 7; --pixels)
            QTest::addRow("font of %d pixels", pixels) << Plat::largestZoomFor(13, pixels);
    }
    void zoomKeepsTheLayout()
    {
        QFETCH(int, zoom);
        TfrmAdd f(nullptr);
        const QSize designed = f.size();
        const QString fresh = geometries(f);
        f.edS1->SetText(QStringLiteral("10"));
        f.edS2->SetText(QStringLiteral("7"));
        f.btnSingleStep->click();
        f.btnSingleStep->click();
        f.setZoom(zoom);
        QCOMPARE(f.zoom(), zoom);
        QCOMPARE(QFontInfo(f.font()).pixelSize(), Plat::zoomedPixels(13, zoom));
        // Narrower wherever the smaller font's register columns are. Fully hinted glyphs
        // (Windows) keep some widths over two sizes: DejaVu Sans' columns are 28 pixels
        // at 12 and at 13 there, and the window cannot be narrower than its columns allow.
        if (TBitPanel::columnWidth(f.bp1->font()) <
            TBitPanel::columnWidth(TfrmAdd(nullptr).bp1->font()))
            QCOMPARE_LT(f.width(), designed.width());
        else
            QCOMPARE_LE(f.width(), designed.width());
        const QStringList faults = zoomedLayoutFaults(f);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // Across and down alike: the window's proportions, to a pixel of rounding.
        const double across = double(f.width()) / designed.width();
        const double down = double(f.height()) / designed.height();
        QVERIFY2(std::abs(across - down) * designed.height() <= 3,
                 qPrintable(QStringLiteral("across %1, down %2").arg(across).arg(down)));
        // The rows shrink with the columns.
        const int row = f.bp1->grid()->DefaultRowHeight();
        QVERIFY2(std::abs(row - 24 * across) <= 1,
                 qPrintable(QStringLiteral("rows of %1 at %2").arg(row).arg(across)));
        QCOMPARE(f.edS1->Text(), QStringLiteral("10"));
        QCOMPARE(f.bpS->Value(), 1);
        QCOMPARE(f.curBit(), 2);

        f.setZoom(Plat::kZoomDesigned);
        QCOMPARE(geometries(f), fresh);
        QCOMPARE(f.bpS->Value(), 1);
    }

    // On this test's screen: where the design fits, the window is as it always was; where
    // it does not, it is drawn at the largest zoom that fits and placed inside, never
    // smaller than its design at one device pixel per pixel; where even that does not
    // fit, its title bar stays on the screen.
    void fitsTheScreen()
    {
        TfrmAdd designed(nullptr);
        QVERIFY(showWindow(&designed));
        const QRect asDesigned = designed.frameGeometry();
        designed.hide();

        TfrmAdd f(nullptr);
        f.setFitsScreen(true);
        QVERIFY(showWindow(&f));
        QScreen *screen = f.screen();
        const QRect area = screen->availableGeometry();
        const double dpr = screen->devicePixelRatio();
        const QRect frame = f.frameGeometry();
        qInfo("screen %dx%d (device %dx%d) at %.2f: window %dx%d device pixels, zoom %d, frame "
              "at %d,%d",
              area.width(), area.height(), qRound(area.width() * dpr), qRound(area.height() * dpr),
              dpr, qRound(f.width() * dpr), qRound(f.height() * dpr), f.zoom(), frame.x(),
              frame.y());
        const QSize designPixels = designed.size(); // the design at one device pixel per pixel
        if (area.contains(asDesigned)) {
            QCOMPARE(f.zoom(), Plat::kZoomDesigned);
            QCOMPARE(frame, asDesigned);
            return;
        }
        PLUS_VERIFY_OP("device width", qRound(f.width() * dpr), >=, designPixels.width());
        PLUS_VERIFY_OP("device height", qRound(f.height() * dpr), >=, designPixels.height());
        const QStringList faults = zoomedLayoutFaults(f);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        if (!Plat::frameFits(frame.size(), area)) {
            // Even the smallest window is larger than the screen.
            PLUS_VERIFY_OP("frame top", frame.top(), >=, area.top());
            PLUS_VERIFY_OP("frame left", frame.left(), >=, area.left());
            return;
        }
        QVERIFY2(area.contains(frame), qPrintable(debugText(frame) + " leaves " + debugText(area)));
        QCOMPARE_LT(f.zoom(), Plat::kZoomDesigned);
        // Centred.
        QVERIFY(std::abs((frame.left() - area.left()) - (area.right() - frame.right())) <= 3);
        QVERIFY(std::abs((frame.top() - area.top()) - (area.bottom() - frame.bottom())) <= 3);
        // The largest that fits: with a font one pixel larger the frame would not fit.
        const int pixels = QFontInfo(f.font()).pixelSize();
        TfrmAdd larger(nullptr);
        larger.setZoom(Plat::largestZoomFor(13, pixels + 1));
        QCOMPARE(QFontInfo(larger.font()).pixelSize(), pixels + 1);
        QVERIFY2(!Plat::frameFits(larger.size(), area.adjusted(1, 1, -1, -1)),
                 qPrintable(debugText(larger.size()) + " would fit " + debugText(area)));
    }

    // A window manager may put the window back where it stood before the program placed
    // it; where its frame then leaves the screen, and could fit it, the window is placed
    // again, a few times at most. A move to anywhere else (the user dragging it) stands.
    void placedAgainWhereAWindowManagerPutsItBack()
    {
        TfrmAdd f(nullptr);
        f.setFitsScreen(true);
        const QRect area = f.screen()->availableGeometry();
        const QPoint offScreen = area.bottomRight() - QPoint(100, 100);
        f.move(offScreen);
        QVERIFY(showWindow(&f));
        const QPoint placed = f.pos();
        QVERIFY2(placed != offScreen, "the window was not placed at its first showing");

        if (!Plat::frameFits(f.frameGeometry().size(), area)) {
            // Even the smallest window is larger than the screen: where a window manager
            // keeps it is left to the window manager.
            f.move(offScreen);
            QVERIFY(waitForQueuedWork());
            QCOMPARE(f.pos(), offScreen);
            return;
        }
        for (int time = 1; time <= TForm::kMaxPlacedAgain; ++time) {
            f.move(offScreen);
            QTRY_COMPARE(f.pos(), placed);
        }
        // Put back once more, it stays: the program and the window manager do not take turns
        // for ever. (What the move set off, queued to run from the event loop, has run.)
        f.move(offScreen);
        QVERIFY(waitForQueuedWork());
        QCOMPARE(f.pos(), offScreen);

        const QPoint dragged = area.bottomRight() - QPoint(50, 80);
        f.move(dragged);
        QVERIFY(waitForQueuedWork());
        QCOMPARE(f.pos(), dragged);
    }
};

QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
