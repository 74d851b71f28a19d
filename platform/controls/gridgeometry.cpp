// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gridgeometry.h"

// Finds a point's cell by dividing by the pitch, and derives sizes from pitches and frame.
bool TGridGeometry::cellAt(const QPoint &pos, const QSize &clientSize, int &col, int &row) const
{
    const int x = pos.x() - m_given.frameWidth;
    const int y = pos.y() - m_given.frameWidth;
    // Division truncates towards zero, so x = -1 would otherwise land in column 0; a zero pitch
    // cannot divide.
    if (x < 0 || y < 0 || x >= clientSize.width() || y >= clientSize.height() || colPitch() <= 0 ||
        rowPitch() <= 0)
        return false;
    col = x / colPitch();
    row = y / rowPitch();
    // Even when this yields false, col and row are already overwritten.
    return col < m_given.colCount && row < m_given.rowCount;
}

QSize TGridGeometry::cellsSize() const
{
    return QSize(colPitch() * m_given.colCount, rowPitch() * m_given.rowCount);
}

QSize TGridGeometry::outerSize(const QSize &clientSize) const
{
    // A frame of 2 adds 4 each way.
    return clientSize + QSize(2 * m_given.frameWidth, 2 * m_given.frameWidth);
}
