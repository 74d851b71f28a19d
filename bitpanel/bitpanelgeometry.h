// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The bit panel's geometry as plain arithmetic, and the one place its numbers stand. The
// given values are the design's constants and what the panel measures (the bits, the
// column width in its font, the grid's row height, line and frame, the sizes of the two
// row labels); from them it calculates the grid's place and size, the panel's size and
// the labels' tops. TBitPanel measures, and applies what this calculates.

#include "gridgeometry.h"

#include <QSize>

class TBitPanelGeometry
{
public:
    // Given values: the design's constants. The grid has two rows and its top edge at
    // kGridTop, the labels their left edges at kLabelLeft; nothing moves them. Until the
    // first layout, construction leaves the grid's left edge at kInitialGridLeft, the
    // labels' tops at theirs, and the panel initialHeight() high. The layout puts the grid's
    // left edge kGridLeftBeyondHeaderLabel right of the header label's width, and makes the
    // panel kWidthBeyondGrid wider and kHeightBeyondGrid higher than the grid.
    static constexpr int kRowCount = 2; // the header row and the value row
    static constexpr int kGridTop = 4;
    static constexpr int kLabelLeft = 4;
    static constexpr int kInitialGridLeft = 100;
    static constexpr int kInitialHeaderLabelTop = 4;
    static constexpr int kInitialValueLabelTop = 25;
    static constexpr int kInitialHeightBeyondRows = 12;
    static constexpr int kGridLeftBeyondHeaderLabel = 8;
    static constexpr int kWidthBeyondGrid = 4;
    static constexpr int kHeightBeyondGrid = 8;

    static constexpr int initialHeight(int rowHeight)
    {
        return kRowCount * rowHeight + kInitialHeightBeyondRows;
    }

    // Given values: what the panel measures, passed by name, as in
    // TBitPanelGeometry({.bitCount = 8, .colWidth = 29, ...}).
    struct Given {
        int bitCount;
        int colWidth; // as the panel measures it in its font
        int rowHeight;
        int lineWidth;  // the grid line after each cell
        int frameWidth; // the grid's frame on each side
        QSize headerLabelSize;
        int valueLabelHeight;
    };

    explicit TBitPanelGeometry(const Given &given)
        : m_given(given), m_grid({.colCount = given.bitCount,
                                  .rowCount = kRowCount,
                                  .colWidth = given.colWidth,
                                  .rowHeight = given.rowHeight,
                                  .lineWidth = given.lineWidth,
                                  .frameWidth = given.frameWidth})
    {
    }

    const Given &given() const { return m_given; }

    // Calculated values. The grid's cells, as its own geometry calculates them:
    const TGridGeometry &grid() const { return m_grid; }
    // Its area inside the frame holds every cell with the line after it.
    QSize gridClientSize() const { return m_grid.cellsSize(); }
    QSize gridSize() const { return m_grid.outerSize(gridClientSize()); }
    int gridLeft() const { return m_given.headerLabelSize.width() + kGridLeftBeyondHeaderLabel; }

    QSize panelSize() const
    {
        const QSize grid = gridSize();
        return QSize(gridLeft() + grid.width() + kWidthBeyondGrid,
                     grid.height() + kHeightBeyondGrid);
    }

    // The design's formula: each label is centred on a band one row height high, counted
    // from the grid's top edge, the header label on the first band and the value label on
    // the second. The bands leave out the grid's frame and the line between the rows, so
    // a label stands above the centre of its row, the header label by the frame's width
    // and the value label by the frame's and a line's; by half a pixel more where the
    // halving, which truncates toward zero as integer division does, drops a remainder.
    // In a grid of 24-pixel rows, a two-pixel frame and one-pixel lines, labels 13 pixels
    // high stand 2.5 and 3.5 pixels above their rows' centres.
    int headerLabelTop() const
    {
        return (m_given.rowHeight - m_given.headerLabelSize.height()) / 2 + kGridTop;
    }
    int valueLabelTop() const
    {
        return (3 * m_given.rowHeight - m_given.valueLabelHeight) / 2 + kGridTop;
    }

private:
    Given m_given;
    TGridGeometry m_grid;
};
