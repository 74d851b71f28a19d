// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowfit.h"

#include <algorithm>
#include <cmath>

namespace
{

// Centres a frame on an area one axis at a time, and works out a smaller zoom for a window whose
// frame is too large. zoomToFit combines a proportional cut with the limit from largestZoomFor.
// Everything is computed from the arguments, and no state is kept.
int placeOnAxis(int start, int room, int length)
{
    if (length > room)
        return start;
    return start + (room - length) / 2;
}

} // namespace

QPoint Plat::placeFrame(const QSize &frame, const QRect &area)
{
    return QPoint(placeOnAxis(area.left(), area.width(), frame.width()),
                  placeOnAxis(area.top(), area.height(), frame.height()));
}

// zoomedPixels rounds pixels * zoom / 1000 half up: it stays at most target while
// pixels * zoom + 500 < (target + 1) * 1000.
int Plat::largestZoomFor(int pixels, int target)
{
    if (pixels <= 0)
        return kZoomDesigned;
    // For 13 pixels and target 9 the limit is 9500, so the result is 9499 / 13 = 730; 731 would
    // already round to 10 pixels.
    const int limit = (std::max(1, target) + 1) * kZoomDesigned - kZoomDesigned / 2;
    return std::clamp((limit - 1) / pixels, 1, kZoomDesigned);
}

int Plat::zoomToFit(int zoom, const QSize &client, const QMargins &margins, const QRect &area,
                    int fontPixels)
{
    const QSize frame = client.grownBy(margins);
    // An empty client area would make the divisions below divide by zero.
    if (frameFits(frame, area) || client.isEmpty())
        return zoom;
    const int pixels = zoomedPixels(fontPixels, zoom);
    if (pixels <= 1)
        return zoom;
    const double across = double(area.width() - margins.left() - margins.right()) / client.width();
    const double down = double(area.height() - margins.top() - margins.bottom()) / client.height();
    // Margins larger than the area make a share negative, which counts as zero here.
    const int proposed = int(std::floor(zoom * std::max(0.0, std::min(across, down))));
    return std::max(1, std::min(proposed, largestZoomFor(fontPixels, pixels - 1)));
}
