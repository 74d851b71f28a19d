// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What a window may take of its screen: the screen's free area in the toolkit's pixels, as
// the window system states it, and the frame a window will get where the toolkit cannot
// know it yet.

#include <QList>
#include <QMargins>
#include <QRect>

#include <optional>

class QScreen;
class QWindow;

namespace Plat
{

// The height left free under Wayland for the desktop's panels, which no protocol tells.
constexpr int kWaylandPanelReserve = 44;

// The screen's free area. Mostly the toolkit's own; where the toolkit takes a Wayland
// output's logical size for larger than it is (see availableArea in screenarea.cpp), the
// output's mode and scale, as the compositor states them, give the size instead; under
// Wayland less kWaylandPanelReserve at the bottom.
QRect availableArea(const QScreen *screen);

// The frame, in pixels, that a window is assumed to get where the toolkit reports none:
// the largest of the measured title bars and borders of the window system's window
// managers and compositors (HACKING.md, "Version facts").
QMargins estimatedFrame();

// Under X11, the frame the window manager will put around a window not yet shown, in
// device pixels, as it answers when asked (_NET_REQUEST_FRAME_EXTENTS); none from a window
// manager that does not answer, or elsewhere.
std::optional<QMargins> x11FrameExtents(const QWindow *window);

// Whether the program places its own window: under X11 it does, under Wayland the
// compositor does and the program cannot.
bool placesWindows();

// An output of the Wayland compositor, as it states it in wl_output: its place, the size
// of its current mode in device pixels, and its scale.
struct TWaylandOutput {
    QRect mode;
    int scale = 1;
};

// The outputs of the Wayland compositor the program runs on (its own connection, asked
// once and closed); none where there is no Wayland display or the program was built
// without the Wayland client library.
QList<TWaylandOutput> waylandOutputs();

// The part of availableArea that is arithmetic: the toolkit's area `qtArea` of a screen at
// `ratio` device pixels per pixel, and the outputs the compositor states. Where an output
// at a scale above 1 has a mode exactly as large as the toolkit's logical size of the
// screen, the compositor lays its outputs out in device pixels and scales the windows on
// them: the screen then holds its mode over its scale.
QRect trueArea(const QRect &qtArea, const QRect &qtGeometry, const QList<TWaylandOutput> &outputs);

} // namespace Plat
