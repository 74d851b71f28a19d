// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the window's client area, in pixels, for every whole font size from 1 to 52
// pixels, one line each: "pixels zoom width height". The tests through real window
// managers take the sizes the window can have from here, and work out for themselves which
// of them fits a screen.
#include "UAdd.h"
#include "support/zoomsteps.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TfrmAdd f(nullptr);
    for (int pixels = 1; pixels <= 52; ++pixels) {
        // The smallest zoom at which the design's font has pixels; the design's own at 13.
        const int zoom = pixels == kDesignFontPixels ? 1000 : firstZoomFor(pixels);
        f.setZoom(zoom);
        std::printf("%d %d %d %d\n", pixels, zoom, f.width(), f.height());
    }
    return 0;
}
