// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The bit panel's figures as the design gives them, worked out here from the design's own
// numbers and never taken from the program, so that the suites check the program against
// them: a grid of two rows of 24 pixels with a one-pixel line after each cell in a frame
// of 2 pixels on each side, 4 pixels below the panel's top; the labels 4 pixels in from
// the left; the grid 8 pixels right of the header label's width, and the panel 4 pixels
// wider and 8 pixels higher than the grid. Header only: a suite that includes it links
// nothing more.

namespace PanelDesign
{

constexpr int kRowHeight = 24; // the grid's default row height
constexpr int kLineWidth = 1;
constexpr int kFrameWidth = 2;
constexpr int kRows = 2;
constexpr int kGridTop = 4;
constexpr int kLabelLeft = 4;
constexpr int kGridLeftBeyondHeaderLabel = 8;
constexpr int kWidthBeyondGrid = 4;
constexpr int kHeightBeyondGrid = 8;

// As construction leaves the panel, before its first layout.
constexpr int kInitialGridLeft = 100;
constexpr int kInitialHeaderLabelTop = 4;
constexpr int kInitialValueLabelTop = 25;
constexpr int initialHeight(int rowHeight = kRowHeight)
{
    return 2 * rowHeight + 12;
}

// The grid's area inside its frame: each row with the line after it.
constexpr int gridClientHeight(int rowHeight = kRowHeight)
{
    return kRows * (rowHeight + kLineWidth);
}
constexpr int gridClientWidth(int colWidth, int bits)
{
    return bits * (colWidth + kLineWidth);
}
constexpr int gridHeight(int rowHeight = kRowHeight)
{
    return gridClientHeight(rowHeight) + 2 * kFrameWidth;
}
constexpr int gridWidth(int colWidth, int bits)
{
    return gridClientWidth(colWidth, bits) + 2 * kFrameWidth;
}
constexpr int gridLeft(int headerLabelWidth)
{
    return headerLabelWidth + kGridLeftBeyondHeaderLabel;
}

// After layout, whatever the panel's size was before.
constexpr int panelHeight(int rowHeight = kRowHeight)
{
    return gridHeight(rowHeight) + kHeightBeyondGrid;
}
static_assert(panelHeight() == 2 * (24 + 1) + 4 + 8 && panelHeight() == 62);
// The panel's width less the grid's.
constexpr int widthBesideGrid(int headerLabelWidth)
{
    return gridLeft(headerLabelWidth) + kWidthBeyondGrid;
}
static_assert(widthBesideGrid(0) == 12);
constexpr int panelWidth(int headerLabelWidth, int colWidth, int bits)
{
    return widthBesideGrid(headerLabelWidth) + gridWidth(colWidth, bits);
}

// The labels' tops: (H - h) div 2 + 4 and (3 x H - h) div 2 + 4, where div truncates toward
// zero. This centres a label of height h on a band of one row height from the grid's top
// edge, and on the next such band; the frame and the line between the rows are not
// counted, so the labels stand above their rows' centres (13-pixel labels in 24-pixel
// rows by 2.5 and 3.5 pixels).
constexpr int headerLabelTop(int labelHeight, int rowHeight = kRowHeight)
{
    return (rowHeight - labelHeight) / 2 + kGridTop;
}
constexpr int valueLabelTop(int labelHeight, int rowHeight = kRowHeight)
{
    return (3 * rowHeight - labelHeight) / 2 + kGridTop;
}

} // namespace PanelDesign
