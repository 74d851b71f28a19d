// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowfit.h"

#include <algorithm>

namespace
{

int placeOnAxis(int start, int room, int length)
{
    if (length > room)
        return start;
    return start + (room - length) / 2;
}

// Where an edge of `length` goes when its centre stays at `centre`, kept inside the room.
int growOnAxis(int centre2, int start, int room, int length)
{
    if (length > room)
        return start;
    // centre2 is twice the centre, so that an odd length is not rounded twice.
    const int wanted = (centre2 - length) / 2;
    return std::clamp(wanted, start, start + room - length);
}

} // namespace

QPoint Plat::placeFrame(const QSize &frame, const QRect &area)
{
    return QPoint(placeOnAxis(area.left(), area.width(), frame.width()),
                  placeOnAxis(area.top(), area.height(), frame.height()));
}

QPoint Plat::growFrameAbout(const QRect &before, const QSize &after, const QRect &area)
{
    return QPoint(
        growOnAxis(2 * before.left() + before.width(), area.left(), area.width(), after.width()),
        growOnAxis(2 * before.top() + before.height(), area.top(), area.height(), after.height()));
}

// zoomedPixels rounds pixels * zoom / 1000 half up: it stays at most target while
// pixels * zoom + 500 < (target + 1) * 1000.
int Plat::largestZoomFor(int pixels, int target)
{
    if (pixels <= 0)
        return kZoomDesigned;
    const int limit = (std::max(1, target) + 1) * kZoomDesigned - kZoomDesigned / 2;
    return std::clamp((limit - 1) / pixels, 1, kZoomLargest);
}

int Plat::zoomStep(int zoom, int pixels, int steps)
{
    if (pixels <= 0)
        return kZoomDesigned;
    const int target = std::max(1, zoomedPixels(pixels, zoom) + steps);
    if (target == pixels)
        return kZoomDesigned;
    return largestZoomFor(pixels, target);
}

int Plat::fitZoom(int wanted, int pixels, const std::function<QSize(int)> &clientAt,
                  const QMargins &margins, const QRect &room, double ratio, const QSize &smallest)
{
    const auto tooSmall = [&](int zoom) {
        const QSize client = clientAt(zoom);
        return client.width() * ratio < smallest.width() - 0.5 ||
               client.height() * ratio < smallest.height() - 0.5;
    };
    int zoom = std::clamp(wanted, 1, kZoomLargest);
    while (!frameFits(clientAt(zoom).grownBy(margins), room)) {
        const int smaller = zoomStep(zoom, pixels, -1);
        if (smaller == zoom || tooSmall(smaller))
            break;
        zoom = smaller;
    }
    return zoom;
}
