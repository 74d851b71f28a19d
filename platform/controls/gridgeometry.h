// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The geometry of a string grid as plain arithmetic: from the given values (the column and
// row counts, the cell size, the width of the grid lines and of the frame) it calculates
// each cell's rectangle, the cell under a point and the size the cells take. It knows no
// widget; TStringGrid draws, repaints and hit-tests with what it calculates.

#include <QPoint>
#include <QRect>
#include <QSize>

class TGridGeometry
{
public:
    // What the geometry is calculated from, by name:
    // TGridGeometry({.colCount = 8, .rowCount = 2, .colWidth = 24, ...}).
    struct Given {
        int colCount;
        int rowCount;
        int colWidth;
        int rowHeight;
        int lineWidth;  // the grid line after each cell
        int frameWidth; // the frame on each side
    };

    constexpr explicit TGridGeometry(const Given &given) : m_given(given) {}

    constexpr const Given &given() const { return m_given; }
    constexpr int colCount() const { return m_given.colCount; }
    constexpr int rowCount() const { return m_given.rowCount; }
    constexpr int colWidth() const { return m_given.colWidth; }
    constexpr int rowHeight() const { return m_given.rowHeight; }
    constexpr int lineWidth() const { return m_given.lineWidth; }
    constexpr int frameWidth() const { return m_given.frameWidth; }

    // From one column (row) to the next: the cell and the grid line after it.
    constexpr int colPitch() const { return m_given.colWidth + m_given.lineWidth; }
    constexpr int rowPitch() const { return m_given.rowHeight + m_given.lineWidth; }

    // A cell's rectangle in the grid's coordinates (frame included), without its lines.
    QRect cellRect(int col, int row) const
    {
        return QRect(m_given.frameWidth + col * colPitch(), m_given.frameWidth + row * rowPitch(),
                     m_given.colWidth, m_given.rowHeight);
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
    Given m_given;
};
