// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowicon.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

// The window icon: on X11 at one device pixel per pixel the window gets the pixmaps drawn
// when the program was built, without loading Qt's SVG icon engine, and they are, pixel
// for pixel and size for size, what the engine draws from the drawing; everywhere else
// the window gets the drawing.
namespace
{

// The sizes in which Qt's X11 window puts an icon without sizes of its own into the
// window's icon property (qxcbwindow.cpp, QXcbWindow::setWindowIcon), Qt 6.4 and 6.8.
const QList<QSize> kX11IconSizes{{16, 16}, {32, 32}, {64, 64}, {128, 128}};

// Whether this process has loaded one of Qt's icon engine plugins.
bool iconEngineLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("/iconengines/");
}

// What Qt's X11 window puts into the icon property for an icon: each size it asks the icon
// for, the pixmap converted as it converts it.
QList<QImage> x11IconProperty(const QIcon &icon)
{
    QList<QSize> sizes = icon.availableSizes();
    if (sizes.isEmpty())
        sizes = kX11IconSizes;
    QList<QImage> images;
    for (const QSize &size : sizes)
        images.append(icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32));
    return images;
}

} // namespace

class TestWindowIcon : public QObject
{
    Q_OBJECT

private slots:
    // First: nothing before it may have loaded an engine.
    void x11IconNeedsNoEngine()
    {
        QVERIFY(!iconEngineLoaded());
        const QIcon icon = windowIconFor(QStringLiteral("xcb"), 1.0);
        QVERIFY2(!x11IconProperty(icon).isEmpty(), "no pixmaps were drawn while building");
        for (const QImage &image : x11IconProperty(icon))
            QVERIFY(!image.isNull());
        QVERIFY2(!iconEngineLoaded(), "the X11 icon at scale 1 loaded an icon engine");
    }

    void drawnPixmapsAreTheEngines_data()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize &size : kX11IconSizes)
            QTest::newRow(qPrintable(QStringLiteral("%1 px").arg(size.width()))) << size;
    }
    void drawnPixmapsAreTheEngines()
    {
        QFETCH(QSize, size);
        const QIcon drawing = drawingIcon();
        QVERIFY2(!drawing.isNull(), "Qt's SVG icon engine is missing (libqt6svg6 on Debian "
                                    "12, qt6-svg-plugins on 13)");
        const QImage expected = drawing.pixmap(size, 1.0).toImage();
        const QImage drawn = drawnIcon().pixmap(size, 1.0).toImage();
        QCOMPARE(expected.size(), size);
        QCOMPARE(drawn.format(), expected.format());
        QCOMPARE(drawn.size(), expected.size());
        // Equal byte for byte; a difference names the first pixel.
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (drawn.pixel(x, y) != expected.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3, the engine draws %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(drawn.pixel(x, y), 8, 16, QLatin1Char('0'))
                                         .arg(expected.pixel(x, y), 8, 16, QLatin1Char('0'))));
        QCOMPARE(drawn, expected);
    }

    // The property the window manager reads is the same as with the drawing: the same
    // sizes in the same order, the same pixels.
    void x11PropertyIsTheDrawings()
    {
        const QList<QImage> drawn = x11IconProperty(windowIconFor(QStringLiteral("xcb"), 1.0));
        const QList<QImage> drawing = x11IconProperty(drawingIcon());
        QCOMPARE(drawn.size(), kX11IconSizes.size());
        QCOMPARE(drawing.size(), kX11IconSizes.size());
        for (qsizetype i = 0; i < drawn.size(); ++i) {
            QCOMPARE(drawn[i].size(), kX11IconSizes[i]);
            QCOMPARE(drawn[i], drawing[i]);
        }
    }

    // On Windows, whose Qt has no SVG icon engine, the window gets the four pixmaps drawn
    // while building at every scale: they are the only icon there is.
    void windowsGetsTheDrawnPixmaps_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("at 1") << 1.0;
        QTest::newRow("at 1.5") << 1.5;
        QTest::newRow("at 2") << 2.0;
    }
    void windowsGetsTheDrawnPixmaps()
    {
        QFETCH(qreal, ratio);
        const QIcon icon = windowIconFor(QStringLiteral("windows"), ratio);
        QCOMPARE(icon.availableSizes(), kX11IconSizes);
        for (const QSize &size : kX11IconSizes)
            QCOMPARE(icon.pixmap(size, 1.0).toImage(), drawnIcon().pixmap(size, 1.0).toImage());
    }

    // Where other sizes may be asked for (a higher scale; Wayland, where Qt may draw the
    // icon in its title bar at 22 pixels), the window gets the drawing itself.
    void otherPlatformsGetTheDrawing_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("X11 at 1.5") << "xcb" << 1.5;
        QTest::newRow("X11 at 2") << "xcb" << 2.0;
        QTest::newRow("Wayland at 1") << "wayland" << 1.0;
        QTest::newRow("Wayland at 2") << "wayland" << 2.0;
        QTest::newRow("offscreen") << "offscreen" << 1.0;
    }
    void otherPlatformsGetTheDrawing()
    {
        QFETCH(QString, platform);
        QFETCH(qreal, ratio);
        const QIcon icon = windowIconFor(platform, ratio);
        // A drawing has no sizes of its own.
        QVERIFY(icon.availableSizes().isEmpty());
        for (const QSize size : {QSize(22, 22), QSize(16, 16), QSize(48, 48)})
            QCOMPARE(icon.pixmap(size, ratio).toImage(),
                     drawingIcon().pixmap(size, ratio).toImage());
    }
};

QTEST_MAIN(TestWindowIcon)
#include "tst_windowicon.moc"
