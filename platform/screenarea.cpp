// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screenarea.h"

#include "logging.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

bool Plat::placesWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Measured (HACKING.md, "Version facts"): KWin's Breeze title bar is 37 pixels high with
// no side or bottom border; sway's is 26 with borders of 2; Qt's own title bar (mutter,
// weston) is reported by the toolkit and needs no estimate; under X11 the real frame
// comes before the window is first placed for good, and corrects the estimate.
QMargins Plat::estimatedFrame()
{
    return QMargins(3, 37, 3, 3);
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
    const QRect found = trueArea(area, screen->geometry(), waylandOutputs());
    if (found != area)
        qCDebug(lcPlussieren) << "the screen" << area << "holds" << found
                              << "by its output's mode and scale";
    return found.adjusted(0, 0, 0, -std::min(kWaylandPanelReserve, found.height() / 4));
}
