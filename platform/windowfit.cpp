#include "windowfit.h"

#include <algorithm>
#include <cmath>

namespace
{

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

int Plat::smallestZoom(double devicePixelRatio)
{
    if (!(devicePixelRatio > 1.0))
        return kZoomDesigned;
    return std::min(kZoomDesigned, int(std::ceil(kZoomDesigned / devicePixelRatio - 1e-9)));
}

int Plat::zoomToFit(int zoom, const QSize &client, const QMargins &margins, const QRect &area,
                    int floor)
{
    const QSize frame = client.grownBy(margins);
    if (frameFits(frame, area) || client.isEmpty())
        return zoom;
    const double across = double(area.width() - margins.left() - margins.right()) / client.width();
    const double down = double(area.height() - margins.top() - margins.bottom()) / client.height();
    const int proposed = int(std::floor(zoom * std::min(across, down)));
    return std::max(floor, std::min(zoom - 1, proposed));
}
