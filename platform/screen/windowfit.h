// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// How large a window is drawn and where its frame goes, as plain arithmetic: the zooms a
// window can take, the largest of them at which its frame fits the screen's free area, and
// where that frame stands. TForm measures the window, its frame and the screen, and
// applies the results.
//
// Zooms are in thousandths: 1000 draws the window as designed, 750 at three quarters,
// 1500 half as large again. A window is drawn larger or smaller in larger or smaller
// fonts, and fonts come in whole pixels, so a window grows and shrinks in the steps of its
// font: a zoom takes effect through the pixel size it gives the window's font, and every
// step the user takes makes that font a whole pixel larger or smaller.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

namespace Plat
{

constexpr int kZoomDesigned = 1000;
// The largest zoom a window takes: four times its design, more than a projector needs.
constexpr int kZoomLargest = 4000;

// Whether a frame of the given size fits into the area.
constexpr bool frameFits(const QSize &frame, const QRect &area)
{
    return frame.width() <= area.width() && frame.height() <= area.height();
}

// The area a frame is fitted into: the screen's free area less a pixel on each side. The
// area and the frame are known to the nearest pixel, and a pixel may be more than one
// device pixel; the pixel to spare keeps the frame inside whichever way they were rounded.
constexpr QRect roomIn(const QRect &area)
{
    return area.width() > 2 && area.height() > 2 ? area.adjusted(1, 1, -1, -1) : area;
}

// The top-left corner of a frame placed on the area: centred on each axis where it fits.
// Where the frame is wider or taller than the area, its left or top edge is the area's,
// so that the title bar with the window menu and the title stays on the screen.
QPoint placeFrame(const QSize &frame, const QRect &area);

// The top-left corner of a frame that takes a new size about the centre of where it stood
// (a zoom): moved as little as it takes to stay inside the area, or placed as placeFrame
// places it where it cannot.
QPoint growFrameAbout(const QRect &before, const QSize &after, const QRect &area);

// The pixel size of a font of `pixels` at a zoom, rounded to whole pixels, at least 1.
constexpr int zoomedPixels(int pixels, int zoom)
{
    const int zoomed = (pixels * zoom + kZoomDesigned / 2) / kZoomDesigned;
    return zoomed < 1 ? 1 : zoomed;
}

// The largest zoom (up to kZoomLargest) at which a font of `pixels` is at most `target`
// pixels (at least 1).
int largestZoomFor(int pixels, int target);

// The zoom `steps` font pixels larger (or, negative, smaller) than `zoom`, for a window
// whose font has `pixels` as designed; the design's own size is zoom 1000. Stays at the
// limits 1 and kZoomLargest.
int zoomStep(int zoom, int pixels, int steps);

// The largest zoom, from `wanted` down by whole font pixels, at which the frame (the
// client area at that zoom, `clientAt`, grown by `margins`) fits into `room`, but never one
// at which the client area is smaller than `smallest`, in device pixels at `ratio` device
// pixels per pixel. Where even the smallest allowed does not fit, that smallest.
int fitZoom(int wanted, int pixels, const std::function<QSize(int)> &clientAt,
            const QMargins &margins, const QRect &room, double ratio, const QSize &smallest);

} // namespace Plat
