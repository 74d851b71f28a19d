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

// The frame, in pixels, that a window is assumed to get where the window system tells none
// before the window is first shown: under Wayland, where it is never told, the largest of
// the compositors' measured title bars and borders; under X11, from a window manager that
// does not answer when asked (kwin) or answers that there is none (mutter 48), kwin's
// frame, in device pixels (HACKING.md, "Version facts").
QMargins estimatedFrame();

// The frame a window will get, in the toolkit's pixels, as well as it is known before the
// window is first shown. Known: the window system has told it, or that there is none (under
// X11 without a window manager); else it is assumed (estimatedFrame). systemPlaces: the
// window system places the window itself, by the frame it draws, as the program cannot
// know that frame: under X11 a window manager that does not offer to tell it (kwin, which
// centres a new window itself), and under Wayland every compositor.
struct TFrameGuess {
    QMargins margins;
    bool known = false;
    bool systemPlaces = false;
};
TFrameGuess frameBeforeShowing(const QWindow *window);

// The frame the window system states for a shown window, in the toolkit's pixels, once it
// states one: under X11 the window manager's _NET_FRAME_EXTENTS (x11StatedFrame); on
// Windows what the toolkit reports; under Wayland Qt's own title
// bar, the only frame the toolkit knows. Nothing yet, under X11 where no window manager
// runs, or under a Wayland compositor's own frame.
std::optional<QMargins> statedFrame(const QWindow *window);

// Under X11, before a window is first mapped, what the window manager tells of the frame
// it will put around it, asked with _NET_REQUEST_FRAME_EXTENTS: nothing where no window
// manager runs (none named in the root window's _NET_SUPPORTING_WM_CHECK), the frame in
// device pixels where it answers, and where it does not, whether it offers the request at
// all (kwin does not) or did not answer in time.
struct TX11FrameAnswer {
    enum class Kind { NoWindowManager, Told, NotOffered, NoAnswer };
    Kind kind = Kind::NotOffered;
    QMargins frame;
};
TX11FrameAnswer x11FrameBeforeMapping(const QWindow *window);

// Under X11, the frame the window manager states for a window (_NET_FRAME_EXTENTS), in
// device pixels: set when it answers the frame request, and kept up to date once it has
// taken the window on; nothing before either, or where none runs.
std::optional<QMargins> x11StatedFrame(const QWindow *window);

// Whether the program can place its own window: everywhere but under Wayland, where only
// the compositor places windows (X11, Windows, and the offscreen platform of the tests).
// Whether it does is frameBeforeShowing's systemPlaces.
bool placesWindows();

// An output of the Wayland compositor, as it states it in wl_output: its place, the size
// of its current mode in device pixels, and its scale.
struct TWaylandOutput {
    QRect mode;
    int scale = 1;
};

// The outputs of the Wayland compositor the program runs on (its own connection, asked
// and closed again); none where there is no Wayland display or the program was built
// without the Wayland client library. availableArea asks once for each state of the
// screens, not on every call.
QList<TWaylandOutput> waylandOutputs();

// The part of availableArea that is arithmetic: the toolkit's area `qtArea` of a screen at
// `ratio` device pixels per pixel, and the outputs the compositor states. Where an output
// at a scale above 1 has a mode exactly as large as the toolkit's logical size of the
// screen, the compositor lays its outputs out in device pixels and scales the windows on
// them: the screen then holds its mode over its scale.
QRect trueArea(const QRect &qtArea, const QRect &qtGeometry, const QList<TWaylandOutput> &outputs);

} // namespace Plat
