// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UAdd.h"
#include "support/adderwindow.h"
#include "support/gridpixels.h"
#include "support/zoomsteps.h"

#include <QTest>
#include <memory>

// Run at several device pixel ratios (see CMakeLists.txt). The registers' grids are read
// pixel by pixel from a rendering of the window, by the rules in support/gridpixels.h.
// tests/wayland reads the same rules from a compositor's screenshot.
class TestGridPixels : public QObject
{
    Q_OBJECT

    std::unique_ptr<TfrmAdd> f;
    std::unique_ptr<GridPixels> pixels;

    QList<TBitPanel *> panels() const { return {f->bp1, f->bp2, f->bpC, f->bpS}; }

private slots:
    void init()
    {
        f = makeWindow();
        QVERIFY(f);
        // Bits of both kinds in every register, and no focus frame in a grid.
        f->edS1->SetText(QStringLiteral("165"));
        f->edS2->SetText(QStringLiteral("60"));
        f->btnAdd->click();
        f->edS1->setFocus();
        const QPixmap pm = f->grab();
        const qreal dpr = pm.devicePixelRatio();
        const QImage image = pm.toImage();
        QCOMPARE(image.width(), qRound(f->width() * dpr));
        qInfo("device pixel ratio %.2f", dpr);
        pixels = std::make_unique<GridPixels>(image, QPoint(0, 0), dpr, f.get());
    }
    void cleanup()
    {
        pixels.reset();
        f.reset();
    }

    void valueRowIsBoxesAndSilver()
    {
        for (TBitPanel *bp : panels()) {
            const QString fault = pixels->valueRow(bp);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }

    void headerRowIsCellsAndLines()
    {
        for (TBitPanel *bp : panels()) {
            const QString fault = pixels->headerRow(bp);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }

    void everyColumnIsHeaderLineBoxLine()
    {
        for (TBitPanel *bp : panels()) {
            const QString fault = pixels->columns(bp);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
    }

    // Every step of the user's zoom keeps the grids crisp, by the same rules: the window at
    // the smallest zoom at which the design's 13-pixel font becomes 14, 15, ... 24 pixels,
    // a whole pixel more each, as Ctrl++ steps.
    void zoomStepsAreCrisp_data()
    {
        QTest::addColumn<int>("zoom");
        for (int px = 14; px <= 24; ++px)
            QTest::newRow(qPrintable(QStringLiteral("font of %1 pixels").arg(px)))
                << firstZoomFor(px);
    }
    void zoomStepsAreCrisp()
    {
        QFETCH(int, zoom);
#ifdef Q_OS_WIN
        // Windows draws the glyphs itself, with its own hinting: at some zoomed sizes a
        // three-digit weight's ink reaches into the pixels the rules hold for the cell.
        QSKIP("the rules hold Linux's glyph widths; under Windows only the designed size");
#endif
        f->setZoom(zoom);
        QCOMPARE(f->zoom(), zoom);
        const QPixmap pm = f->grab();
        const GridPixels zoomed(pm.toImage(), QPoint(0, 0), pm.devicePixelRatio(), f.get());
        for (TBitPanel *bp : panels())
            for (const QString &fault :
                 {zoomed.valueRow(bp), zoomed.headerRow(bp), zoomed.columns(bp)})
                QVERIFY2(fault.isEmpty(),
                         qPrintable(bp->objectName() + QLatin1String(": ") + fault));
    }
};

QTEST_MAIN(TestGridPixels)
#include "tst_gridpixels.moc"
