// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UAdd.h"
#include "screenarea.h"
#include "support/checks.h"
#include "support/eventloop.h"
#include "support/paneldesign.h"
#include "support/window.h"
#include "support/windowparts.h"
#include "support/zoomsteps.h"
#include "windowfit.h"

#include <QFontInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QTest>
#include <memory>
#ifdef PLUS_HAVE_QPA_NATIVE_INTERFACE
#include <qpa/qplatformnativeinterface.h>
#endif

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

// The offscreen platform's screen, its native size changed while the suite runs, through the
// platform's own configuration (the one it reads at start from screens/*.json), and put back
// as it was at the end. The screen takes each size through the event loop: the constructor
// returns at once, the destructor once the screen is as it was.
class ScreenSize
{
public:
    explicit ScreenSize(const QSize &size)
    {
#ifdef PLUS_HAVE_QPA_NATIVE_INTERFACE
        QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
        m_get = reinterpret_cast<Get>(native->nativeResourceForIntegration("configuration"));
        m_set = reinterpret_cast<Set>(native->nativeResourceForIntegration("setConfiguration"));
        if (!m_get || !m_set)
            return;
        m_before = m_get(native);
        m_geometryBefore = QGuiApplication::primaryScreen()->geometry();
        QJsonObject config = m_before;
        QJsonArray screens = config[QLatin1String("screens")].toArray();
        QJsonObject first = screens[0].toObject();
        first[QLatin1String("width")] = size.width();
        first[QLatin1String("height")] = size.height();
        screens[0] = first;
        config[QLatin1String("screens")] = screens;
        m_set(config, native);
        m_applied = true;
#else
        Q_UNUSED(size);
#endif
    }
    ~ScreenSize()
    {
#ifdef PLUS_HAVE_QPA_NATIVE_INTERFACE
        if (!m_applied)
            return;
        m_set(m_before, QGuiApplication::platformNativeInterface());
        if (!QTest::qWaitFor([this] {
                return QGuiApplication::primaryScreen()->geometry() == m_geometryBefore;
            }))
            qWarning("the screen did not take its size back");
#endif
    }
    ScreenSize(const ScreenSize &) = delete;
    ScreenSize &operator=(const ScreenSize &) = delete;
    // Whether the platform took the new size (the offscreen platform, built with its
    // private interface at hand).
    bool applied() const { return m_applied; }

private:
#ifdef PLUS_HAVE_QPA_NATIVE_INTERFACE
    using Get = QJsonObject (*)(QPlatformNativeInterface *);
    using Set = void (*)(const QJsonObject &, QPlatformNativeInterface *);
    Get m_get = nullptr;
    Set m_set = nullptr;
    QJsonObject m_before;
    QRect m_geometryBefore;
#endif
    bool m_applied = false;
};

// The frame a shown window has, as the window system states it: where its frame stands
// around its client area.
QMargins frameOf(const QWidget &w)
{
    const QRect frame = w.frameGeometry();
    const QRect client = w.geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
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
                PLUS_VERIFY_OP(where, fontPixelsAt(zoom, pixels), <=, target);
                PLUS_VERIFY_OP(where, fontPixelsAt(zoom + 1, pixels), >, target);
            }
        QCOMPARE(Plat::zoomedPixels(13, Plat::kZoomDesigned), 13);
        QCOMPARE(Plat::zoomedPixels(13, 1), 1);
    }

    // A font at every zoom has the size that the design's rule gives: the exact size,
    // rounded half up, never below a pixel.
    void zoomedPixelsAtEveryZoom()
    {
        for (int pixels = 1; pixels <= 40; ++pixels)
            for (int zoom = 1; zoom <= Plat::kZoomLargest; ++zoom)
                if (Plat::zoomedPixels(pixels, zoom) != fontPixelsAt(zoom, pixels))
                    QFAIL(qPrintable(QStringLiteral("%1 px at zoom %2: %3, not %4")
                                         .arg(pixels)
                                         .arg(zoom)
                                         .arg(Plat::zoomedPixels(pixels, zoom))
                                         .arg(fontPixelsAt(zoom, pixels))));
    }

    // One step makes the font a whole pixel larger or smaller; the design's own size is
    // 1000, whichever zoom the step comes from; the steps stop at the limits.
    void zoomStep_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("pixels");
        QTest::newRow("design, one up") << 1000 << 1 << 14;
        QTest::newRow("design, one down") << 1000 << -1 << 12;
        QTest::newRow("design, three up") << 1000 << 3 << 16;
        QTest::newRow("14 px, one down: the design") << firstZoomFor(14) << -1 << 13;
        QTest::newRow("the largest of 14 px, one down") << firstZoomFor(15) - 1 << -1 << 13;
        QTest::newRow("1 px, one down") << firstZoomFor(1) << -1 << 1;
        QTest::newRow("52 px, one up") << 4000 << 1 << 52;
    }
    void zoomStep()
    {
        QFETCH(int, zoom);
        QFETCH(int, steps);
        QFETCH(int, pixels);
        const int next = Plat::zoomStep(zoom, 13, steps);
        QCOMPARE(fontPixelsAt(next), pixels);
        if (pixels == 13)
            QCOMPARE(next, 1000);
        QCOMPARE_LE(next, Plat::kZoomLargest);
    }

    // The fit on a window whose client area is 10 pixels per font pixel across and 8 down,
    // with a frame of 5 pixels on each side and a title bar of 30: the largest font of
    // whole pixels whose frame fits, counted here from the sizes alone.
    void fitZoom_data()
    {
        QTest::addColumn<int>("wanted");
        QTest::addColumn<QRect>("room");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("pixels");
        // The frame at p pixels: 10p + 10 across, 8p + 35 down; at ratio 2 the least font
        // is 7 pixels (the design's 130 x 104 device pixels at 13), at ratio 1 the design.
        QTest::newRow("the wanted fits") << 1000 << QRect(0, 0, 1000, 1000) << 1.0 << 13;
        QTest::newRow("grown, fits") << firstZoomFor(20) << QRect(0, 0, 1000, 1000) << 1.0 << 20;
        // 8p + 35 <= 131: p = 12 exactly fills the height.
        QTest::newRow("exactly as tall as the room") << 1000 << QRect(0, 0, 1000, 131) << 2.0 << 12;
        QTest::newRow("one pixel short of it") << 1000 << QRect(0, 0, 1000, 130) << 2.0 << 11;
        // 10p + 10 <= 100: p = 9.
        QTest::newRow("too wide") << 1000 << QRect(0, 0, 100, 1000) << 2.0 << 9;
        QTest::newRow("grown, too large") << 4000 << QRect(5, 5, 300, 300) << 1.0 << 29;
        // Never below the design's 130 x 104 device pixels: at ratio 2, 7 pixels (70 x 56
        // at twice) is the least, even where it does not fit.
        QTest::newRow("at ratio 2, the least it may be") << 1000 << QRect(0, 0, 50, 50) << 2.0 << 7;
        QTest::newRow("at ratio 1, the design") << 1000 << QRect(0, 0, 50, 50) << 1.0 << 13;
    }
    void fitZoom()
    {
        QFETCH(int, wanted);
        QFETCH(QRect, room);
        QFETCH(double, ratio);
        QFETCH(int, pixels);
        const auto clientAt = [](int zoom) {
            const int p = fontPixelsAt(zoom);
            return QSize(10 * p, 8 * p);
        };
        const int zoom = Plat::fitZoom(wanted, 13, clientAt, QMargins(5, 30, 5, 5), room, ratio,
                                       QSize(130, 104));
        QCOMPARE(fontPixelsAt(zoom), pixels);
    }

    // The room a frame is fitted into: a pixel to spare on each side of the screen's area.
    void roomIn_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("room");
        QTest::newRow("a screen") << QRect(0, 0, 800, 600) << QRect(1, 1, 798, 598);
        QTest::newRow("below a panel") << QRect(0, 40, 1366, 728) << QRect(1, 41, 1364, 726);
        QTest::newRow("too small to spare") << QRect(5, 5, 2, 2) << QRect(5, 5, 2, 2);
    }
    void roomIn()
    {
        QFETCH(QRect, area);
        QFETCH(QRect, room);
        QCOMPARE(Plat::roomIn(area), room);
    }

    // A frame zoomed about its centre: the centre stays where the room allows, the frame
    // moves as little as it takes to stay inside, and where it cannot fit its title bar
    // stays on the screen.
    void growFrameAbout_data()
    {
        QTest::addColumn<QRect>("before");
        QTest::addColumn<QSize>("after");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("about the centre")
            << QRect(400, 300, 200, 100) << QSize(300, 160) << QPoint(350, 270);
        QTest::newRow("smaller, about the centre")
            << QRect(350, 270, 300, 160) << QSize(200, 100) << QPoint(400, 300);
        QTest::newRow("odd sizes round alike")
            << QRect(401, 301, 201, 101) << QSize(300, 160) << QPoint(351, 271);
        // The corner from the exact centre, rounded once, down: 400 + 100 - 150.5 = 349.5 and
        // 300 + 50 - 80.5 = 269.5. (Half the new size rounded on its own would give 350, 270.)
        QTest::newRow("even, grown odd: rounded once")
            << QRect(400, 300, 200, 100) << QSize(301, 161) << QPoint(349, 269);
        // 401 + 100.5 - 150.5 = 351 and 301 + 50.5 - 80.5 = 271, exactly. (A centre rounded
        // first, to 501 and 351, would give 350, 270.)
        QTest::newRow("odd, grown odd: exact")
            << QRect(401, 301, 201, 101) << QSize(301, 161) << QPoint(351, 271);
        QTest::newRow("near the left: stays inside")
            << QRect(10, 300, 200, 100) << QSize(400, 100) << QPoint(0, 300);
        QTest::newRow("near the bottom right")
            << QRect(700, 500, 100, 100) << QSize(300, 300) << QPoint(500, 300);
        QTest::newRow("larger than the area")
            << QRect(100, 100, 100, 100) << QSize(900, 700) << QPoint(0, 0);
    }
    void growFrameAbout()
    {
        QFETCH(QRect, before);
        QFETCH(QSize, after);
        QFETCH(QPoint, topLeft);
        QCOMPARE(Plat::growFrameAbout(before, after, QRect(0, 0, 800, 600)), topLeft);
    }

    // Where the compositor lays its outputs out in device pixels (mutter's default layout),
    // an output's mode as large as the toolkit's screen at a scale above 1 holds its mode over
    // its scale; everywhere else the toolkit's area stands.
    void trueArea_data()
    {
        QTest::addColumn<QRect>("qtArea");
        QTest::addColumn<QRect>("qtGeometry");
        QTest::addColumn<QRect>("mode");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QRect>("area");
        QTest::newRow("mutter 1920x1080 at 2")
            << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1080) << 2
            << QRect(0, 0, 960, 540);
        QTest::newRow("mutter 1280x720 at 2")
            << QRect(0, 0, 1280, 720) << QRect(0, 0, 1280, 720) << QRect(0, 0, 1280, 720) << 2
            << QRect(0, 0, 640, 360);
        QTest::newRow("logical already: sway at 2")
            << QRect(0, 0, 960, 540) << QRect(0, 0, 960, 540) << QRect(0, 0, 1920, 1080) << 2
            << QRect(0, 0, 960, 540);
        QTest::newRow("fractional: logical at 1.5 sent as 2")
            << QRect(0, 0, 1280, 720) << QRect(0, 0, 1280, 720) << QRect(0, 0, 1920, 1080) << 2
            << QRect(0, 0, 1280, 720);
        QTest::newRow("scale 1") << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1080)
                                 << QRect(0, 0, 1920, 1080) << 1 << QRect(0, 0, 1920, 1080);
        QTest::newRow("another output's place")
            << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1080) << QRect(1920, 0, 1920, 1080) << 2
            << QRect(0, 0, 1920, 1080);
        // A free area smaller than the screen, in the toolkit's too large pixels: a panel of
        // 64 device pixels is 32 of the screen's real ones at 2, at the top and at the left.
        QTest::newRow("below a top panel, at 2")
            << QRect(0, 64, 1920, 1016) << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1080) << 2
            << QRect(0, 32, 960, 508);
        QTest::newRow("beside a left panel, at 2")
            << QRect(64, 0, 1856, 1080) << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1080) << 2
            << QRect(32, 0, 928, 540);
        QTest::newRow("below a top panel on the second output, at 2")
            << QRect(1920, 64, 1920, 1016) << QRect(1920, 0, 1920, 1080)
            << QRect(1920, 0, 1920, 1080) << 2 << QRect(1920, 32, 960, 508);
    }
    void trueArea()
    {
        QFETCH(QRect, qtArea);
        QFETCH(QRect, qtGeometry);
        QFETCH(QRect, mode);
        QFETCH(int, scale);
        QFETCH(QRect, area);
        QCOMPARE(Plat::trueArea(qtArea, qtGeometry, {{mode, scale}}), area);
        QCOMPARE(Plat::trueArea(qtArea, qtGeometry, {}), qtArea);
    }

    // Drawn smaller, the window keeps every rule of its layout and its proportions, and
    // what the controls hold; drawn as designed again, it is the same as a new window.
    void zoomKeepsTheLayout_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("pixels");
        // The largest zoom of each font size, as the fit takes it.
        for (int pixels = 12; pixels >= 7; --pixels)
            QTest::addRow("font of %d pixels", pixels) << firstZoomFor(pixels + 1) - 1 << pixels;
    }
    void zoomKeepsTheLayout()
    {
        QFETCH(int, zoom);
        QFETCH(int, pixels);
        TfrmAdd f(nullptr);
        const QSize designed = f.size();
        const QString fresh = geometries(f);
        f.edS1->SetText(QStringLiteral("10"));
        f.edS2->SetText(QStringLiteral("7"));
        f.btnSingleStep->click();
        f.btnSingleStep->click();
        f.setZoom(zoom);
        QCOMPARE(f.zoom(), zoom);
        QCOMPARE(QFontInfo(f.font()).pixelSize(), pixels);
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
        QCOMPARE(f.CurBit(), 2);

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
        f.setKeepsInsideScreen(true);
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
        // Inside, with a pixel to spare on each side.
        QVERIFY2(area.adjusted(1, 1, -1, -1).contains(frame),
                 qPrintable(debugText(frame) + " leaves no pixel to spare in " + debugText(area)));
        QCOMPARE_LT(f.zoom(), Plat::kZoomDesigned);
        // Centred.
        QVERIFY(std::abs((frame.left() - area.left()) - (area.right() - frame.right())) <= 3);
        QVERIFY(std::abs((frame.top() - area.top()) - (area.bottom() - frame.bottom())) <= 3);
        // The largest that fits: with a font one pixel larger the frame would not fit.
        const int pixels = QFontInfo(f.font()).pixelSize();
        TfrmAdd larger(nullptr);
        larger.setZoom(firstZoomFor(pixels + 1));
        QCOMPARE(QFontInfo(larger.font()).pixelSize(), pixels + 1);
        const QMargins margins(frame.left() - f.x(), frame.top() - f.y(),
                               frame.right() - f.geometry().right(),
                               frame.bottom() - f.geometry().bottom());
        const QSize largerFrame = larger.size().grownBy(margins);
        QVERIFY2(largerFrame.width() > area.width() - 2 || largerFrame.height() > area.height() - 2,
                 qPrintable(debugText(largerFrame) + " would fit " + debugText(area)));
    }

    // The keys and the menu entries zoom the whole window a font pixel at a time, never
    // below the design and never past what this test's screen holds with the frame; no key
    // toggles a bit, and the grid with the focus lets them through.
    void zoomByKeysAndMenu()
    {
        TfrmAdd f(nullptr);
        f.setKeepsInsideScreen(true);
        QVERIFY(showWindow(&f));
        f.bp1->grid()->setFocus();
        const int start = f.zoom();
        const int bits = f.bp1->Value() + f.bp2->Value() + f.bpC->Value() + f.bpS->Value();
        const QRect area = f.screen()->availableGeometry().adjusted(1, 1, -1, -1);
        const QMargins frame = frameOf(f);
        // Ctrl+- at the design (or below it, fitted) changes nothing.
        QTest::keyClick(f.bp1->grid(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(f.zoom(), start);
        int pixels = QFontInfo(f.font()).pixelSize();
        for (int step = 0; step < 60; ++step) {
            const QSize before = f.size();
            const QSize next = f.clientSizeAt(firstZoomFor(pixels + 1));
            QTest::keyClick(f.bp1->grid(), step % 2 ? Qt::Key_Plus : Qt::Key_Equal,
                            Qt::ControlModifier);
            if (!Plat::frameFits(next.grownBy(frame), area) || pixels >= 52) {
                QCOMPARE(f.size(), before);
                break;
            }
            ++pixels;
            QCOMPARE(QFontInfo(f.font()).pixelSize(), pixels);
            QCOMPARE(f.size(), next);
            const QStringList faults = zoomedLayoutFaults(f);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        }
        QCOMPARE(f.bp1->Value() + f.bp2->Value() + f.bpC->Value() + f.bpS->Value(), bits);
        if (pixels > 13) {
            QTest::keyClick(f.bp1->grid(), Qt::Key_Minus, Qt::ControlModifier);
            QCOMPARE(QFontInfo(f.font()).pixelSize(), pixels - 1);
        }
        QTest::keyClick(f.bp1->grid(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(f.zoom(), start);
        // The entries of every register's context menu, with names a screen reader speaks.
        for (TBitPanel *bp : {f.bp1, f.bp2, f.bpC, f.bpS}) {
            QStringList names;
            for (const QAction *a : bp->actions())
                if (!a->isSeparator())
                    names << a->text().remove(u'&');
            QCOMPARE(names,
                     QStringList({QStringLiteral("Ziffern"), QStringLiteral("Vergrößern"),
                                  QStringLiteral("Verkleinern"), QStringLiteral("Originalgröße")}));
        }
        QCOMPARE(f.zoomInAction()->shortcuts().first(), QKeySequence(QKeySequence::ZoomIn));
        QCOMPARE(f.zoomOutAction()->shortcuts().first(), QKeySequence(QKeySequence::ZoomOut));
    }

    // A step up is taken where the larger frame fits the screen with a pixel to spare on
    // each side, and refused where it would leave less: the screen made just as large as
    // the frame one step up, and one and two pixels larger, across and down.
    void zoomInNeedsAPixelToSpare_data()
    {
        QTest::addColumn<QSize>("spare");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a pixel to spare on each side") << QSize(2, 2) << true;
        QTest::newRow("a pixel to spare on one side only, down") << QSize(2, 1) << false;
        QTest::newRow("none to spare down") << QSize(2, 0) << false;
        QTest::newRow("a pixel to spare on one side only, across") << QSize(1, 2) << false;
        QTest::newRow("none to spare across") << QSize(0, 2) << false;
    }
    void zoomInNeedsAPixelToSpare()
    {
        QFETCH(QSize, spare);
        QFETCH(bool, taken);
        TfrmAdd f(nullptr);
        f.setKeepsInsideScreen(true);
        QVERIFY(showWindow(&f));
        // The window placed and its one correction made, before its screen changes.
        QVERIFY(waitForQueuedWork());
        QScreen *screen = f.screen();
        const double dpr = screen->devicePixelRatio();
        const int pixels = QFontInfo(f.font()).pixelSize();
        const QSize before = f.size();
        const QSize next = f.clientSizeAt(firstZoomFor(pixels + 1));
        const QSize area = next.grownBy(frameOf(f)) + spare;
        const QSize native(qRound(area.width() * dpr), qRound(area.height() * dpr));
        if (native.width() != area.width() * dpr || native.height() != area.height() * dpr)
            QSKIP("the screen's pixels are not whole device pixels at this scale");
        const ScreenSize resized(native);
        if (!resized.applied())
            QSKIP("the platform's screen cannot be resized here");
        QTRY_COMPARE(screen->availableGeometry().size(), area);
        QCOMPARE(f.zoomIn(), taken);
        QCOMPARE(f.size(), taken ? next : before);
        QCOMPARE(QFontInfo(f.font()).pixelSize(), taken ? pixels + 1 : pixels);
    }

    // The wanted zoom decides the first fit, whatever zoom the window had before it was
    // shown: a window drawn smaller before (by setZoom) and then shown comes out as large
    // as one shown afresh.
    void fitStartsFromTheWantedZoom()
    {
        TfrmAdd fresh(nullptr);
        fresh.setKeepsInsideScreen(true);
        QVERIFY(showWindow(&fresh));
        const int fitted = fresh.zoom();
        const QSize size = fresh.size();
        fresh.hide();

        TfrmAdd f(nullptr);
        f.setZoom(firstZoomFor(7));
        f.setKeepsInsideScreen(true);
        QVERIFY(showWindow(&f));
        QCOMPARE(f.zoom(), fitted);
        QCOMPARE(f.size(), size);
    }

    // Zoomed, the frame keeps its centre where the screen has room for it, and stays on the
    // screen.
    void zoomGrowsAboutTheCentre()
    {
        TfrmAdd f(nullptr);
        f.setKeepsInsideScreen(true);
        QVERIFY(showWindow(&f));
        const QRect area = f.screen()->availableGeometry();
        const QRect before = f.frameGeometry();
        if (!f.zoomIn())
            QSKIP("this screen holds no larger window");
        const QRect after = f.frameGeometry();
        QVERIFY2(area.contains(after), qPrintable(debugText(after) + " leaves " + debugText(area)));
        // Where the grown frame fits without moving its centre, its centre stays, within
        // the half pixel an odd growth leaves to round (twice the centre, compared in
        // whole pixels, may differ by one).
        const QRect room = area.adjusted(1, 1, -1, -1);
        const int twiceLeft = before.left() * 2 + before.width() - after.width();
        const int twiceTop = before.top() * 2 + before.height() - after.height();
        if (twiceLeft < room.left() * 2 || twiceTop < room.top() * 2 ||
            twiceLeft + after.width() * 2 > (room.right() + 1) * 2 ||
            twiceTop + after.height() * 2 > (room.bottom() + 1) * 2)
            QSKIP("the grown frame cannot keep its centre on this screen");
        QTRY_VERIFY2(qAbs(f.frameGeometry().left() * 2 - twiceLeft) <= 1 &&
                         qAbs(f.frameGeometry().top() * 2 - twiceTop) <= 1,
                     qPrintable(debugText(before) + " grew to " + debugText(f.frameGeometry())));
    }

    // Zoomed in and out again, five times over, the frame stands exactly where it stood:
    // each step there and back rounds the place of the frame's corner, and the rounding
    // must not walk the window across the screen.
    void zoomInAndOutLeavesThePlace()
    {
        TfrmAdd f(nullptr);
        f.setKeepsInsideScreen(true);
        QVERIFY(showWindow(&f));
        const QRect before = f.frameGeometry();
        for (int cycle = 1; cycle <= 5; ++cycle) {
            const QRect placed = f.frameGeometry();
            if (!f.zoomIn())
                QSKIP("this screen holds no larger window");
            // The window system takes the new place after the new size.
            QTRY_VERIFY(f.frameGeometry().size() != placed.size() &&
                        f.frameGeometry().topLeft() != placed.topLeft());
            const QRect zoomed = f.frameGeometry();
            QVERIFY(f.zoomOut());
            QTRY_VERIFY(f.frameGeometry().topLeft() != zoomed.topLeft());
            QVERIFY2(f.frameGeometry() == before,
                     qPrintable(QStringLiteral("after %1 times in and out: %2, not %3")
                                    .arg(cycle)
                                    .arg(debugText(f.frameGeometry()), debugText(before))));
        }
    }
};

QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
