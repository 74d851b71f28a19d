#pragma once
// The bit panel's layout as plain arithmetic: from its grid's geometry (bits, column
// width, row height, lines, frame) and the sizes of the two row labels, it gives the
// grid's size and place, the panel's size and the labels' tops. TBitPanel measures the
// column width and applies the results to its grid, its labels and itself.

#include "gridgeometry.h"

#include <QSize>

class TBitPanelGeometry
{
public:
    // The grid's top edge in the panel; the layout does not move it.
    static constexpr int kGridTop = 4;

    TBitPanelGeometry(const TGridGeometry &grid, const QSize &headerLabelSize, int valueLabelHeight)
        : m_grid(grid), m_headerLabelSize(headerLabelSize), m_valueLabelHeight(valueLabelHeight)
    {
    }

    const TGridGeometry &grid() const { return m_grid; }

    // The grid's area inside its frame holds every cell with the line after it.
    QSize gridClientSize() const { return m_grid.cellsSize(); }
    QSize gridSize() const { return m_grid.outerSize(gridClientSize()); }
    // The labels stand left of the grid, with room to spare.
    int gridLeft() const { return m_headerLabelSize.width() + 8; }

    QSize panelSize() const
    {
        const QSize grid = gridSize();
        return QSize(gridLeft() + grid.width() + 4, grid.height() + 8);
    }

    // Each label is centred on its row of the grid, the header label on the header row,
    // the value label on the value row. The halving truncates toward zero, as integer
    // division does.
    int headerLabelTop() const
    {
        return (m_grid.rowHeight() - m_headerLabelSize.height()) / 2 + kGridTop;
    }
    int valueLabelTop() const
    {
        return (3 * m_grid.rowHeight() - m_valueLabelHeight) / 2 + kGridTop;
    }

private:
    TGridGeometry m_grid;
    QSize m_headerLabelSize;
    int m_valueLabelHeight;
};
