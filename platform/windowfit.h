// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Where a window goes on a screen, as plain arithmetic: how much smaller than designed a
// window must be drawn for its frame to fit the screen's free area, and where that frame
// stands. TForm measures the window, its frame and the screen, and applies the results.
//
// Zooms are in thousandths: 1000 draws the window as designed, 750 at three quarters.
// A window drawn smaller is drawn in smaller fonts, and fonts come in whole pixels, so a
// window shrinks in the steps of its font: a zoom takes effect through the pixel size it
// gives the window's font.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace Plat
{

constexpr int kZoomDesigned = 1000;

// Whether a frame of the given size fits into the area.
constexpr bool frameFits(const QSize &frame, const QRect &area)
{
    return frame.width() <= area.width() && frame.height() <= area.height();
}

// The top-left corner of a frame placed on the area: centred on each axis where it fits.
// Where the frame is wider or taller than the area, its left or top edge is the area's,
// so that the title bar with the window menu and the title stays on the screen.
QPoint placeFrame(const QSize &frame, const QRect &area);

// The pixel size of a font of `pixels` at a zoom, rounded to whole pixels, at least 1.
constexpr int zoomedPixels(int pixels, int zoom)
{
    const int zoomed = (pixels * zoom + kZoomDesigned / 2) / kZoomDesigned;
    return zoomed < 1 ? 1 : zoomed;
}

// The largest zoom at which a font of `pixels` is at most `target` pixels (at least 1).
int largestZoomFor(int pixels, int target);

// The next zoom to try for a window whose client area is `client` at `zoom`, framed by
// `margins`, to fit into `area`, where the window's font is `fontPixels` as designed. The
// window's size follows the zoom about in proportion, so the zoom is cut by the share of
// the client area that fits, and at least so far that the font loses a pixel. Returns
// `zoom` itself where the frame already fits, or where the font cannot get smaller.
int zoomToFit(int zoom, const QSize &client, const QMargins &margins, const QRect &area,
              int fontPixels);

} // namespace Plat
