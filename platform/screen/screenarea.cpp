// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screenarea.h"

#include "logging.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace
{

bool isX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// An X window manager draws its frame in device pixels; the program lays out in its own,
// which are larger by the screen's device pixel ratio. Rounded up, so that a frame fitted
// in the program's pixels is never smaller than the real one.
QMargins logicalOf(const QMargins &device, const QWindow *window)
{
    const QScreen *s =
        window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const qreal ratio = s ? s->devicePixelRatio() : 1.0;
    const auto logical = [ratio](int v) { return int(std::ceil(v / ratio)); };
    return QMargins(logical(device.left()), logical(device.top()), logical(device.right()),
                    logical(device.bottom()));
}

} // namespace

bool Plat::placesWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Measured (HACKING.md, "Version facts"). Under Wayland: KWin's Breeze title bar is 37
// pixels high with no side or bottom border; sway's is 25 with borders of 2; Qt's own title
// bar (mutter, weston) is reported by the toolkit once the window is shown. Under X11, of the
// window managers measured only kwin does not offer to tell its frame before the window is
// mapped: its Breeze frame has no side or bottom border and a title bar of 41 device pixels
// on an X server of 100 dots per inch (Xvfb's own); mutter 48 answers that there is none
// and draws 39.
QMargins Plat::estimatedFrame()
{
    if (isX11())
        return QMargins(0, 41, 0, 0);
    return QMargins(3, 37, 3, 3);
}

Plat::TFrameGuess Plat::frameBeforeShowing(const QWindow *window)
{
    if (isX11()) {
        using Kind = TX11FrameAnswer::Kind;
        const TX11FrameAnswer answer = x11FrameBeforeMapping(window);
        const QMargins assumed = logicalOf(estimatedFrame(), window);
        switch (answer.kind) {
        case Kind::NoWindowManager:
            return {QMargins(), true, false};
        case Kind::Told:
            // No frame from a window manager that runs: mutter 48 answers so, and then
            // draws a title bar all the same (HACKING.md, "Version facts").
            if (answer.frame.isNull())
                return {assumed, false, false};
            return {logicalOf(answer.frame, window), true, false};
        case Kind::NoAnswer:
            // It offers the request: it places the window where it is asked to.
            return {assumed, false, false};
        case Kind::NotOffered:
            break;
        }
        return {assumed, false, true};
    }
    // Windows computes a window's frame from its style before it shows it, and the toolkit
    // reports that. Wine reports a title bar and edges of -1 pixel (HACKING.md, "Version
    // facts"): the frame as it stands, not a frame unknown.
    if (QGuiApplication::platformName() == QLatin1String("windows") && window)
        return {window->frameMargins(), true, false};
    if (!placesWindows()) {
        const QMargins m = window ? window->frameMargins() : QMargins();
        const bool none =
            m.isNull() || m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0;
        return {none ? estimatedFrame() : m, false, true};
    }
    // The other platforms (offscreen, say) draw no frame of their own.
    return {window ? window->frameMargins() : QMargins(), true, false};
}

std::optional<QMargins> Plat::statedFrame(const QWindow *window)
{
    if (!window)
        return std::nullopt;
    if (isX11()) {
        if (const std::optional<QMargins> stated = x11StatedFrame(window))
            return logicalOf(*stated, window);
        return std::nullopt;
    }
    const QMargins m = window->frameMargins();
    // Under Wayland a frame the compositor draws is reported as none (HACKING.md, "Version
    // facts"): only Qt's own title bar is known.
    if (!placesWindows() &&
        (m.isNull() || m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0))
        return std::nullopt;
    return m;
}

QRect Plat::trueArea(const QRect &qtArea, const QRect &qtGeometry,
                     const QList<TWaylandOutput> &outputs)
{
    for (const TWaylandOutput &output : outputs) {
        if (output.scale <= 1 || output.mode.size() != qtGeometry.size() ||
            output.mode.topLeft() != qtGeometry.topLeft())
            continue;
        const int s = output.scale;
        return QRect(qtGeometry.left() + (qtArea.left() - qtGeometry.left()) / s,
                     qtGeometry.top() + (qtArea.top() - qtGeometry.top()) / s, qtArea.width() / s,
                     qtArea.height() / s);
    }
    return qtArea;
}

namespace
{

// What the compositor stated of its outputs, and the state of the toolkit's screens when it
// did: the screens' places, sizes and scales. While they stay, so do the outputs; a screen
// added, removed, resized or rescaled asks again.
struct TOutputsRead {
    QList<QRect> geometries;
    QList<qreal> ratios;
    QList<Plat::TWaylandOutput> outputs;
    bool read = false;
};

QList<Plat::TWaylandOutput> waylandOutputsNow()
{
    static TOutputsRead last;
    QList<QRect> geometries;
    QList<qreal> ratios;
    for (const QScreen *s : QGuiApplication::screens()) {
        geometries.append(s->geometry());
        ratios.append(s->devicePixelRatio());
    }
    if (!last.read || geometries != last.geometries || ratios != last.ratios) {
        last = {geometries, ratios, Plat::waylandOutputs(), true};
        qCDebug(lcPlussieren) << "read the Wayland outputs:" << last.outputs.size();
    }
    return last.outputs;
}

} // namespace

// Qt 6.4 takes the logical size that mutter's default layout sends for an output at scale
// 2 (the mode itself, in xdg_output) for the screen's logical size, twice too large; the
// output's mode and scale (wl_output) say how large it is.
//
// Under Wayland the toolkit has no free area either: it is the whole output, panels and
// all, and the compositor places the window below or above them. So the height of the
// tallest panel of the desktops is left free: KDE Plasma's default panel, 44 pixels (weston's
// is 32, measured; GNOME's top bar 32).
QRect Plat::availableArea(const QScreen *screen)
{
    if (!screen)
        return {};
    const QRect area = screen->availableGeometry();
    if (placesWindows())
        return area;
    const QRect found = trueArea(area, screen->geometry(), waylandOutputsNow());
    if (found != area)
        qCDebug(lcPlussieren) << "the screen" << area << "holds" << found
                              << "by its output's mode and scale";
    return found.adjusted(0, 0, 0, -std::min(kWaylandPanelReserve, found.height() / 4));
}
