// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The zoom's steps as the design states them, worked out here on their own: a zoom, in
// thousandths, draws the window's font at its designed size times the zoom, rounded half
// up to whole pixels, and never below one pixel; the window's design has a font of 13.

constexpr int kDesignFontPixels = 13;

// The pixel size of the font at a zoom.
constexpr int fontPixelsAt(int zoom, int designPixels = kDesignFontPixels)
{
    const int pixels = (designPixels * zoom + 500) / 1000; // the exact size, half up
    return pixels < 1 ? 1 : pixels;
}

// The smallest zoom at which the font's exact size rounds to `pixels`: it must be
// pixels - 0.5 at least, so the zoom is (pixels - 0.5) * 1000 / designPixels, rounded up.
// (Below the zoom for one pixel, the font stays at one pixel.)
constexpr int firstZoomFor(int pixels, int designPixels = kDesignFontPixels)
{
    return ((2 * pixels - 1) * 500 + designPixels - 1) / designPixels;
}
