#pragma once
// Where a window goes on a screen, as plain arithmetic: how much smaller than designed a
// window must be drawn for its frame to fit the screen's free area, and where that frame
// stands. TForm measures the window, its frame and the screen, and applies the results.
//
// Zooms are in thousandths: 1000 draws the window as designed, 750 at three quarters.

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

// The smallest zoom at which a window is still as large, in device pixels, as its design
// at one device pixel per pixel: 1000 / devicePixelRatio, rounded up.
int smallestZoom(double devicePixelRatio);

// The next zoom to try for a window whose client area is `client` at `zoom`, framed by
// `margins`, to fit into `area`. The window's size follows the zoom about in proportion,
// so the zoom is cut by the share of the client area that fits; it is always below
// `zoom` (by at least one step, as rounding may leave the window a pixel too large) and
// never below `floor`. Returns `zoom` itself where the frame already fits.
int zoomToFit(int zoom, const QSize &client, const QMargins &margins, const QRect &area,
              int floor);

} // namespace Plat
