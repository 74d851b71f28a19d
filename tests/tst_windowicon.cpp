// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowicon.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <iterator>

// The window icon: on X11 at one device pixel per pixel the window gets the pixmaps drawn
// when the program was built, without loading Qt's SVG icon engine, and they are, pixel
// for pixel and size for size, what the engine draws from the drawing; everywhere else
// the window gets the drawing. What a window hands the window manager is read from a real
// X server (the test tst_windowicon_x11), so a Qt that asks an icon for other sizes there
// shows.
namespace
{

// Whether this process has loaded one of Qt's icon engine plugins.
bool iconEngineLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("/iconengines/");
}

// The window's icon property _NET_WM_ICON as the X server holds it, read with xprop: one
// image after the other, each as its width, its height and then its pixels, row by row,
// 32-bit ARGB. Empty while the window has none, or where the property is malformed.
QList<QImage> netWmIcon(const QWidget &window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("-f"),
                 QStringLiteral("_NET_WM_ICON"), QStringLiteral("32c"), QStringLiteral("=$0+\n"),
                 QStringLiteral("_NET_WM_ICON")});
    if (!xprop.waitForFinished(10000) || xprop.exitCode() != 0)
        return {};
    const QByteArray out = xprop.readAllStandardOutput().trimmed();
    const qsizetype eq = out.indexOf('=');
    if (!out.startsWith("_NET_WM_ICON") || eq < 0)
        return {};
    QList<quint32> values;
    for (const QByteArray &v : out.mid(eq + 1).split(',')) {
        bool ok = false;
        values.append(v.trimmed().toUInt(&ok));
        if (!ok)
            return {};
    }
    QList<QImage> images;
    for (qsizetype i = 0; i < values.size();) {
        if (i + 2 > values.size())
            return {};
        const qsizetype w = values[i], h = values[i + 1];
        i += 2;
        if (w <= 0 || h <= 0 || w > 4096 || h > 4096 || i + w * h > values.size())
            return {};
        QImage image(int(w), int(h), QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, values[i++]);
        images.append(image);
    }
    return images;
}

// The icon property of a window shown with that icon, once the X server has it.
QList<QImage> shownIconProperty(const QIcon &icon)
{
    QWidget window;
    window.setWindowIcon(icon);
    window.resize(64, 64);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    QList<QImage> images;
    if (!QTest::qWaitFor([&] { return !(images = netWmIcon(window)).isEmpty(); }, 10000))
        return {};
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
        const QList<QSize> sizes = icon.availableSizes();
        QVERIFY2(!sizes.isEmpty(), "no pixmaps were drawn while building");
        QCOMPARE(sizes.size(), qsizetype(std::size(kIconPixmapSizes)));
        for (const QSize &size : sizes)
            QVERIFY(!icon.pixmap(size, 1.0).isNull());
        QVERIFY2(!iconEngineLoaded(), "the X11 icon at scale 1 loaded an icon engine");
    }

    // Second, for the same reason. On a real X server, the program's window icon hands the
    // window manager exactly what the drawing would: the same images in the same order,
    // the same sizes and pixels. Before the drawing is shown, no icon engine is loaded.
    void x11WindowHandsTheDrawingsIcon()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server: the test tst_windowicon_x11");
        QVERIFY(!iconEngineLoaded());
        const QList<QImage> program = shownIconProperty(windowIcon());
        QVERIFY2(!program.isEmpty(), "the window has no _NET_WM_ICON");
        QVERIFY2(!iconEngineLoaded(), "the program's X11 window icon loaded an icon engine");
        const QList<QImage> drawing = shownIconProperty(drawingIcon());
        QVERIFY2(!drawing.isEmpty(), "the drawing's window has no _NET_WM_ICON (is Qt's SVG "
                                     "icon engine installed?)");
        QList<QSize> programSizes, drawingSizes;
        for (const QImage &image : program)
            programSizes.append(image.size());
        for (const QImage &image : drawing)
            drawingSizes.append(image.size());
        QCOMPARE(programSizes, drawingSizes);
        for (qsizetype i = 0; i < program.size(); ++i)
            QVERIFY2(program[i] == drawing[i],
                     qPrintable(QStringLiteral("the %1 px image differs").arg(program[i].width())));
    }

    void drawnPixmapsAreTheEngines_data()
    {
        QTest::addColumn<QSize>("size");
        for (int size : kIconPixmapSizes)
            QTest::newRow(qPrintable(QStringLiteral("%1 px").arg(size))) << QSize(size, size);
    }
    void drawnPixmapsAreTheEngines()
    {
        QFETCH(QSize, size);
        const QIcon drawing = drawingIcon();
        QVERIFY2(!drawing.isNull(), "Qt's SVG icon engine is missing (libqt6svg6 on Debian "
                                    "12, qt6-svg-plugins on 13)");
        const QImage expected = drawing.pixmap(size, 1.0).toImage();
        const QImage drawn = pixmapIcon().pixmap(size, 1.0).toImage();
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
        QList<QSize> expected;
        for (int size : kIconPixmapSizes)
            expected.append(QSize(size, size));
        QCOMPARE(icon.availableSizes(), expected);
        for (const QSize &size : expected)
            QCOMPARE(icon.pixmap(size, 1.0).toImage(), pixmapIcon().pixmap(size, 1.0).toImage());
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
