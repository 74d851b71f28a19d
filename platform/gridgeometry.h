#pragma once
// The geometry of a string grid as plain arithmetic: from the column and row counts, the
// cell size, the width of the grid lines and of the frame, it gives each cell's rectangle,
// the cell under a point and the size the cells take. It knows no widget; TStringGrid
// draws, repaints and hit-tests with what it computes.

#include <QPoint>
#include <QRect>
#include <QSize>

class TGridGeometry
{
public:
    constexpr TGridGeometry(int colCount, int rowCount, int colWidth, int rowHeight, int lineWidth,
                            int frameWidth)
        : m_colCount(colCount), m_rowCount(rowCount), m_colWidth(colWidth), m_rowHeight(rowHeight),
          m_lineWidth(lineWidth), m_frameWidth(frameWidth)
    {
    }

    constexpr int colCount() const { return m_colCount; }
    constexpr int rowCount() const { return m_rowCount; }
    constexpr int colWidth() const { return m_colWidth; }
    constexpr int rowHeight() const { return m_rowHeight; }
    constexpr int lineWidth() const { return m_lineWidth; }
    constexpr int frameWidth() const { return m_frameWidth; }

    // From one column (row) to the next: the cell and the grid line after it.
    constexpr int colPitch() const { return m_colWidth + m_lineWidth; }
    constexpr int rowPitch() const { return m_rowHeight + m_lineWidth; }

    // A cell's rectangle in the grid's coordinates (frame included), without its lines.
    QRect cellRect(int col, int row) const
    {
        return QRect(m_frameWidth + col * colPitch(), m_frameWidth + row * rowPitch(), m_colWidth,
                     m_rowHeight);
    }

    // The cell under pos in a grid whose area inside the frame is clientSize: false when
    // pos lies on the frame, outside the client area or beyond the last column or row. A
    // grid line belongs to the cell before it.
    bool cellAt(const QPoint &pos, const QSize &clientSize, int &col, int &row) const;

    // The area inside the frame that holds all cells, each with the line after it.
    QSize cellsSize() const;
    // The outer size of a grid with the given area inside its frame.
    QSize outerSize(const QSize &clientSize) const;

private:
    int m_colCount;
    int m_rowCount;
    int m_colWidth;
    int m_rowHeight;
    int m_lineWidth;
    int m_frameWidth;
};
