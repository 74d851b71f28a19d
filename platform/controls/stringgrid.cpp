// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stringgrid.h"
#include "application_p.h"
#include "colors.h"
#include "gridaccessible_p.h"

#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

// Not marked opaque, for the reason the panel is not (panel.cpp).
TStringGrid::TStringGrid(QWidget *AOwner) : TControl<QWidget>(AOwner)
{
    Plat::installGridAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    resizeCells();
    resize(320, 120);
}

void TStringGrid::resizeCells()
{
    m_cells.resize(m_rowCount);
    for (QStringList &row : m_cells)
        row.resize(m_colCount);
}

void TStringGrid::SetColCount(int n)
{
    n = qMax(1, n);
    if (n == m_colCount)
        return;
    m_colCount = n;
    resizeCells();
    m_fixedCols = qMin(m_fixedCols, n - 1);
    m_col = qBound(m_fixedCols, m_col, n - 1);
    update();
    Plat::announceGridLayoutChange(this);
}

void TStringGrid::SetRowCount(int n)
{
    n = qMax(1, n);
    if (n == m_rowCount)
        return;
    m_rowCount = n;
    resizeCells();
    m_fixedRows = qMin(m_fixedRows, n - 1);
    m_row = qBound(m_fixedRows, m_row, n - 1);
    update();
    Plat::announceGridLayoutChange(this);
}

// Changing the fixed columns puts the current cell into the first column that can be
// selected, as a fresh grid has it.
void TStringGrid::SetFixedCols(int n)
{
    m_fixedCols = qBound(0, n, m_colCount - 1);
    m_col = m_fixedCols;
    update();
    Plat::announceGridLayoutChange(this);
}

void TStringGrid::SetFixedRows(int n)
{
    m_fixedRows = qBound(0, n, m_rowCount - 1);
    m_row = qMax(m_row, m_fixedRows);
    update();
    Plat::announceGridLayoutChange(this);
}

void TStringGrid::SetDefaultColWidth(int w)
{
    w = qMax(0, w);
    if (w == m_colWidth)
        return;
    m_colWidth = w;
    update();
}

void TStringGrid::SetDefaultRowHeight(int h)
{
    h = qMax(0, h);
    if (h == m_rowHeight)
        return;
    m_rowHeight = h;
    update();
}

void TStringGrid::SetOptions(Plat::TGridOptions o)
{
    m_options = o;
    update();
}

QString TStringGrid::cell(int col, int row) const
{
    if (col < 0 || row < 0 || col >= m_colCount || row >= m_rowCount)
        return QString();
    return m_cells[row][col];
}

void TStringGrid::setCell(int col, int row, const QString &text)
{
    if (col < 0 || row < 0 || col >= m_colCount || row >= m_rowCount)
        return;
    if (m_cells[row][col] == text)
        return;
    const TGridCellSnapshot before = Plat::snapshotGridCell(this, col, row);
    m_cells[row][col] = text;
    updateCell(col, row);
    Plat::announceGridCellChange(this, col, row, before);
}

void TStringGrid::setCol(int col)
{
    moveCurrent(col, m_row);
}
void TStringGrid::setRow(int row)
{
    moveCurrent(m_col, row);
}

void TStringGrid::moveCurrent(int col, int row)
{
    col = qBound(m_fixedCols, col, m_colCount - 1);
    row = qBound(m_fixedRows, row, m_rowCount - 1);
    if (col == m_col && row == m_row)
        return;
    updateCell(m_col, m_row);
    m_col = col;
    m_row = row;
    updateCell(m_col, m_row);
    // The announcement follows the move, so it names the cell arrived at.
    m_cellFocusPending = false;
    Plat::announceGridCurrentCell(this);
}

bool TStringGrid::mouseToCell(const QPoint &pos, int &col, int &row) const
{
    return cellGeometry().cellAt(pos, QSize(ClientWidth(), ClientHeight()), col, row);
}

void TStringGrid::updateCell(int col, int row)
{
    // The cell with its lines, and a pixel more for the focus frame.
    update(cellRect(col, row).adjusted(-1, -1, 2, 2));
}

// With a hint provider, a tooltip belongs to the cell under the pointer and stays while
// the pointer is in it.
bool TStringGrid::event(QEvent *e)
{
    if (e->type() != QEvent::ToolTip || !cellHint)
        return TControl<QWidget>::event(e);
    auto *help = static_cast<QHelpEvent *>(e);
    int col = 0, row = 0;
    const QString hint = mouseToCell(help->pos(), col, row) ? cellHint(col, row) : QString();
    if (hint.isEmpty()) {
        QToolTip::hideText();
        e->ignore();
    } else {
        QToolTip::showText(help->globalPos(), hint, this, cellRect(col, row));
    }
    return true;
}

namespace
{

// The grid's sunken two-pixel frame, as bands of whole pixels: dark over light on the
// outside, shadow over midlight inside.
void drawSunkenFrame(QPainter &p, const QRect &r, const QPalette &pal)
{
    const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    if (w < 2 || h < 2)
        return;
    const QColor dark = pal.color(QPalette::Dark), light = pal.color(QPalette::Light);
    p.fillRect(QRect(x, y, 1, h - 1), dark);
    p.fillRect(QRect(x, y, w - 1, 1), dark);
    p.fillRect(QRect(x, y + h - 1, w, 1), light);
    p.fillRect(QRect(x + w - 1, y, 1, h), light);
    if (w <= 4 || h <= 4)
        return;
    const QColor shadow = pal.color(QPalette::Shadow), midlight = pal.color(QPalette::Midlight);
    p.fillRect(QRect(x + 1, y + 1, 1, h - 3), shadow);
    p.fillRect(QRect(x + 1, y + 1, w - 3, 1), shadow);
    p.fillRect(QRect(x + 1, y + h - 2, w - 2, 1), midlight);
    p.fillRect(QRect(x + w - 2, y + 1, 1, h - 2), midlight);
}

} // namespace

void TStringGrid::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    const QPalette &pal = palette();
    drawSunkenFrame(p, rect(), pal);

    const QRect client(kFrameWidth, kFrameWidth, ClientWidth(), ClientHeight());
    p.setClipRect(client);
    p.fillRect(client, pal.color(QPalette::Base));

    // Lines first, in silver: the pen they leave behind is the one cell handlers outline with. Each
    // line is a filled band one pixel wide, so it covers whole device pixels at any scale
    // and meets the cells beside it edge to edge.
    TCanvas canvas(&p);
    canvas.setPenColor(Plat::kSilver);
    canvas.setPenWidth(kGridLineWidth);
    const TGridGeometry geometry = cellGeometry();
    for (int c = 0; c < m_colCount; ++c) {
        const bool fixed = c < m_fixedCols;
        const int x = geometry.cellRect(c, 0).left() + m_colWidth;
        for (int r = 0; r < m_rowCount; ++r) {
            const bool fixedCell = fixed || r < m_fixedRows;
            const QRect cell = geometry.cellRect(c, r);
            const int y = cell.bottom() + 1;
            if (m_options.testFlag(fixedCell ? Plat::goFixedVertLine : Plat::goVertLine))
                canvas.fillLine(x, cell.top(), x + kGridLineWidth, y + kGridLineWidth);
            if (m_options.testFlag(fixedCell ? Plat::goFixedHorzLine : Plat::goHorzLine))
                canvas.fillLine(cell.left(), y, x + kGridLineWidth, y + kGridLineWidth);
        }
    }

    // Everything a cell draws stays inside its rectangle, and Qt clips the painting to
    // the area that needs it; so cells outside that area are left out. Changing one cell
    // then draws one cell, not the whole table.
    const QRect dirty = e->rect();
    m_canvas = &canvas;
    const QColor text = pal.color(QPalette::Text);
    for (int r = 0; r < m_rowCount; ++r) {
        for (int c = 0; c < m_colCount; ++c) {
            const QRect cell = geometry.cellRect(c, r);
            if (!cell.intersects(client) || !cell.intersects(dirty))
                continue;
            const bool fixed = r < m_fixedRows || c < m_fixedCols;
            Plat::TGridDrawState state;
            if (fixed)
                state |= Plat::gdFixed;
            if (c == m_col && r == m_row) {
                state |= Plat::gdSelected;
                if (hasFocus())
                    state |= Plat::gdFocused;
            }
            p.fillRect(cell, fixed ? pal.color(QPalette::Button) : pal.color(QPalette::Base));
            canvas.setFont(font());
            canvas.setFontColor(text);
            canvas.textRect(cell, cell.left() + kTextInset, cell.top() + kTextInset, m_cells[r][c]);
            canvas.setPenColor(Plat::kSilver);
            if (OnDrawCell)
                Plat::callFromToolkit([&] { OnDrawCell(this, c, r, cell, state); });
            // The dotted frame comes after the handler, so it shows on top of it.
            if (state.testFlag(Plat::gdFocused))
                canvas.drawFocusRect(cell);
        }
    }
    m_canvas = nullptr;
}

void TStringGrid::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    int col = 0, row = 0;
    if (mouseToCell(e->position().toPoint(), col, row) && col >= m_fixedCols && row >= m_fixedRows)
        moveCurrent(col, row);
}

// The first press of a double click has already selected the cell; the double click
// itself only reports.
void TStringGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    reportDblClick();
}

void TStringGrid::doubleClickCell(int col, int row)
{
    moveCurrent(col, row);
    reportDblClick();
}

void TStringGrid::reportDblClick()
{
    Plat::callFromToolkit([this] { OnDblClick(this); });
}

void TStringGrid::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Left:
        moveCurrent(m_col - 1, m_row);
        break;
    case Qt::Key_Right:
        moveCurrent(m_col + 1, m_row);
        break;
    case Qt::Key_Up:
        moveCurrent(m_col, m_row - 1);
        break;
    case Qt::Key_Down:
        moveCurrent(m_col, m_row + 1);
        break;
    case Qt::Key_Home:
        moveCurrent(m_fixedCols, m_row);
        break;
    case Qt::Key_End:
        moveCurrent(m_colCount - 1, m_row);
        break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
}

// QWidget announces the grid's own focus only after this handler has returned, so the
// current cell announced from here would come first and be overtaken by the grid: a
// screen reader would end on the bare table. The cell is announced from the event loop
// instead, right after the grid, so it is the last focus a screen reader hears. (Orca
// then drops the grid's focus event, as it drops any focus event for which a newer one
// is already waiting, and presents the cell with its register's name.) A move of the
// current cell in the meantime, by the press that gave the focus, announces the cell
// itself.
void TStringGrid::focusInEvent(QFocusEvent *e)
{
    updateCell(m_col, m_row);
    QWidget::focusInEvent(e);
    m_cellFocusPending = true;
    QTimer::singleShot(0, this, [this] {
        if (!m_cellFocusPending)
            return;
        m_cellFocusPending = false;
        Plat::announceGridCurrentCell(this);
    });
}

void TStringGrid::focusOutEvent(QFocusEvent *e)
{
    m_cellFocusPending = false;
    updateCell(m_col, m_row);
    QWidget::focusOutEvent(e);
}
