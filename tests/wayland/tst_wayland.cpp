// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UAdd.h"
#include "support/adderwindow.h"
#include "support/gridpixels.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <memory>

// The window as a real Wayland compositor shows it. Runs inside the headless sway session
// that tests/wayland/session.py starts (WAYLAND_DISPLAY, SWAYSOCK and PLUS_WAYLAND_SCALE
// come from there): keys arrive through the compositor's virtual keyboard (wtype), the
// pixels are the compositor's screenshot of its output (grim), and the frame is changed
// by the compositor (swaymsg).
class TestWayland : public QObject
{
    Q_OBJECT

    std::unique_ptr<TfrmAdd> f;

    // Runs a tool of the session; false (with a warning that says why) if it fails.
    static bool run(const QString &program, const QStringList &args, QByteArray *out = nullptr)
    {
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0) {
            qWarning("%s %s failed: %s", qPrintable(program), qPrintable(args.join(u' ')),
                     p.readAllStandardError().constData());
            return false;
        }
        if (out)
            *out = p.readAllStandardOutput();
        return true;
    }
    static QByteArray swaymsg(const QStringList &args, bool *ok = nullptr)
    {
        QByteArray out;
        const bool done =
            run(QStringLiteral("swaymsg"), QStringList{QStringLiteral("-r")} + args, &out);
        if (ok)
            *ok = done;
        return out;
    }
    static QImage screenshot()
    {
        QByteArray ppm;
        run(QStringLiteral("grim"),
            {QStringLiteral("-t"), QStringLiteral("ppm"), QStringLiteral("-")}, &ppm);
        return QImage::fromData(ppm, "PPM");
    }
    static qreal expectedScale() { return qEnvironmentVariable("PLUS_WAYLAND_SCALE").toDouble(); }

    // The compositor's node of this program's window, found by process id.
    static QJsonObject findView(const QJsonObject &node)
    {
        if (node.value(QStringLiteral("pid")).toInt() == QCoreApplication::applicationPid() &&
            node.contains(QStringLiteral("app_id")))
            return node;
        for (const char *key : {"nodes", "floating_nodes"}) {
            for (const QJsonValue &child : node.value(QLatin1String(key)).toArray()) {
                const QJsonObject found = findView(child.toObject());
                if (!found.isEmpty())
                    return found;
            }
        }
        return {};
    }
    static QJsonObject view()
    {
        return findView(
            QJsonDocument::fromJson(swaymsg({QStringLiteral("-t"), QStringLiteral("get_tree")}))
                .object());
    }
    static QRect rectOf(const QJsonObject &o)
    {
        return QRect(o.value(QStringLiteral("x")).toInt(), o.value(QStringLiteral("y")).toInt(),
                     o.value(QStringLiteral("width")).toInt(),
                     o.value(QStringLiteral("height")).toInt());
    }

    // Where the window's client area (the form itself, without a frame Qt draws) lies on
    // the output, in logical pixels: the compositor places the window's surface, and the
    // client area sits inside Qt's frame.
    QPoint clientOnScreen() const
    {
        const QJsonObject v = view();
        const QRect container = rectOf(v.value(QStringLiteral("rect")).toObject());
        const QRect surface = rectOf(v.value(QStringLiteral("window_rect")).toObject());
        const QMargins frame = f->windowHandle()->frameMargins();
        return container.topLeft() + surface.topLeft() + QPoint(frame.left(), frame.top());
    }

    // Polls the compositor's screenshot until check finds nothing wrong in it, or the
    // deadline passes; returns the last fault (empty when the check held).
    template <class Check> QString untilScreenHolds(Check check, int seconds = 20)
    {
        QString fault;
        (void)QTest::qWaitFor(
            [&] {
                // What the window was asked to paint is sent before the compositor is
                // asked for its picture.
                QCoreApplication::processEvents();
                const QImage shot = screenshot();
                fault = shot.isNull() ? QStringLiteral("grim gave no screenshot") : check(shot);
                return fault.isEmpty();
            },
            seconds * 1000);
        return fault;
    }

    // The window on screen and known to the compositor; false when either did not come.
    [[nodiscard]] bool showOnCompositor()
    {
        f = makeWindow();
        return f && QTest::qWaitFor([] { return !view().isEmpty(); }, 20000);
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        QVERIFY2(expectedScale() > 0, "PLUS_WAYLAND_SCALE names the output's scale");
    }
    void cleanup() { f.reset(); }

    // The compositor's scale reaches the window as its device pixel ratio, and the window
    // keeps its fixed size in logical pixels.
    void windowHasOutputScaleAndFixedSize()
    {
        QVERIFY(showOnCompositor());
        QTRY_COMPARE_WITH_TIMEOUT(f->devicePixelRatio(), expectedScale(), 10000);
        const QJsonObject v = view();
        const QRect surface = rectOf(v.value(QStringLiteral("window_rect")).toObject());
        QCOMPARE(surface.size(), f->size());
        QCOMPARE(f->minimumSize(), f->maximumSize());
    }

    // Tab from the first register to the first field, 10, Tab, 7, Alt+P: the sum is 17.
    void addsTenAndSevenByKeys()
    {
        QVERIFY(showOnCompositor());
        // The compositor gives the new window the keyboard.
        QTRY_VERIFY_WITH_TIMEOUT(f->isActiveWindow(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), f->bp1->grid(), 10000);
        const QStringList keys{"-k", "Tab", "-k", "Tab", "-k",  "Tab", "-k", "Tab", "10",
                               "-k", "Tab", "7",  "-M",  "alt", "p",   "-m", "alt"};
        QVERIFY(run(QStringLiteral("wtype"), keys));
        QTRY_COMPARE_WITH_TIMEOUT(f->edSum->Text(), QStringLiteral("17"), 20000);
        QCOMPARE(f->edS1->Text(), QStringLiteral("10"));
        QCOMPARE(f->edS2->Text(), QStringLiteral("7"));
        QCOMPARE(f->bpS->Value(), 17);
    }

    // The window draws at the output's scale and the compositor shows its pixels one to
    // one: the screenshot holds exactly what the window renders, and the grids in it meet
    // the rules that tst_gridpixels checks in the window's own rendering. (Qt 6.4 draws at
    // 2 on an output at 1.5, and the compositor shrinks the picture.)
    void gridIsCrispOnScreen()
    {
        QVERIFY(showOnCompositor());
        const qreal scale = expectedScale();
        QTRY_COMPARE_WITH_TIMEOUT(f->devicePixelRatio(), scale, 10000);
        f->edS1->SetText(QStringLiteral("165"));
        f->edS2->SetText(QStringLiteral("60"));
        f->btnAdd->click();
        // The focus in a field, as in tst_gridpixels: no focus frame in a grid. The
        // field's cursor blinks, so the window's rendering is taken anew with each
        // screenshot.
        f->edS1->setFocus();
        QString runs;
        const QString fault = untilScreenHolds([&](const QImage &shot) {
            const QImage want = f->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QPoint at = clientOnScreen() * scale;
            if (shot.copy(QRect(at, want.size())).convertToFormat(QImage::Format_RGB32) != want)
                return QStringLiteral("the screenshot at %1,%2 differs from the window's rendering")
                    .arg(at.x())
                    .arg(at.y());
            const GridPixels pixels(shot, at, scale, f.get());
            runs = pixels.valueRowRuns(f->bp1);
            for (TBitPanel *bp : {f->bp1, f->bp2, f->bpC, f->bpS}) {
                for (const QString &rule :
                     {pixels.valueRow(bp), pixels.headerRow(bp), pixels.columns(bp)}) {
                    if (!rule.isEmpty())
                        return rule;
                }
            }
            return QString();
        });
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // For the record: bp1's value row on screen, device pixels, frame to frame.
        qInfo("scale %.2f, bp1 value row: %s", scale, qPrintable(runs));
    }

    // The compositor hands the frame to the program after the first paint (sway's
    // "border csd"): Qt draws a title bar and repaints into a new buffer. Every panel,
    // the banner and the four registers, must be on screen as the window renders it.
    void frameChangeKeepsEveryPanelPainted()
    {
        QVERIFY(showOnCompositor());
        QVERIFY(f->windowHandle()->frameMargins().isNull());
        const QSize fixed = f->size();
        const qreal scale = expectedScale();
        QList<QWidget *> panels{f->findChild<QWidget *>(QStringLiteral("Panel1"))};
        QVERIFY(panels.first());
        for (TBitPanel *bp : {f->bp1, f->bp2, f->bpC, f->bpS})
            panels << bp;
        // Each panel's part of the window's own rendering must be on screen: exactly at
        // whole scales. Where the frame's margins are no whole number of device pixels (a
        // fractional scale), Qt draws the client area at a fraction of a pixel off the
        // window's rendering, so edges of text and lines blend differently; there the
        // panel is looked for within two device pixels, and all but 2 % of its pixels
        // must be within 64 of each colour channel (a panel left unpainted shows the
        // compositor's dark background in nearly all of them).
        const bool exact = qFuzzyCompare(scale, std::round(scale));
        const int slack = exact ? 0 : 2;
        const auto alike = [exact](const QImage &a, const QImage &b) {
            if (exact || a.size() != b.size())
                return a == b;
            qsizetype off = 0;
            for (int y = 0; y < a.height(); ++y) {
                for (int x = 0; x < a.width(); ++x) {
                    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                    off += std::abs(qRed(p) - qRed(q)) > 64 ||
                           std::abs(qGreen(p) - qGreen(q)) > 64 ||
                           std::abs(qBlue(p) - qBlue(q)) > 64;
                }
            }
            return off * 50 <= qsizetype(a.width()) * a.height();
        };
        const auto panelsAsPainted = [&](const QImage &shot) {
            const QImage window = f->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage screen = shot.convertToFormat(QImage::Format_RGB32);
            const QPoint client = clientOnScreen() * scale;
            for (QWidget *w : panels) {
                const QRect r =
                    QRectF(QRectF(w->mapTo(f.get(), QPoint(0, 0)), w->size()).topLeft() * scale,
                           QSizeF(w->size()) * scale)
                        .toAlignedRect();
                const QImage want = window.copy(r);
                bool found = false;
                for (int dy = -slack; dy <= slack && !found; ++dy) {
                    for (int dx = -slack; dx <= slack && !found; ++dx)
                        found = alike(screen.copy(r.translated(client + QPoint(dx, dy))), want);
                }
                if (!found)
                    return QStringLiteral("%1 at %2,%3 is not as the window paints it")
                        .arg(w->objectName())
                        .arg(client.x() + r.x())
                        .arg(client.y() + r.y());
            }
            return QString();
        };
        const QString before = untilScreenHolds(panelsAsPainted);
        QVERIFY2(before.isEmpty(), qPrintable(QStringLiteral("before the change: ") + before));

        const QString pid = QString::number(QCoreApplication::applicationPid());
        bool changed = false;
        swaymsg(
            {QStringLiteral("[pid=%1]").arg(pid), QStringLiteral("border"), QStringLiteral("csd")},
            &changed);
        QVERIFY(changed);
        QTRY_VERIFY_WITH_TIMEOUT(f->windowHandle()->frameMargins().top() > 0, 20000);
        const QString after = untilScreenHolds(panelsAsPainted);
        QVERIFY2(after.isEmpty(), qPrintable(QStringLiteral("after the change: ") + after));
        // The window keeps its size, and the compositor shows all of it, frame included
        // (nothing at the bottom or the right is cut off).
        const QMargins frame = f->windowHandle()->frameMargins();
        const QSize whole =
            fixed + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
        QTRY_COMPARE_WITH_TIMEOUT(f->size(), fixed, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(
            rectOf(view().value(QStringLiteral("window_rect")).toObject()).size(), whole, 20000);
    }
};

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
