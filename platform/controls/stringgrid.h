// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A table of text cells drawn by the control itself, so that its geometry is exact:
// fixed header rows, cells of one default width and height, one-pixel grid lines after
// every cell, a two-pixel frame, and a current cell that the mouse and the arrow keys
// move. Paint handlers may draw over each cell after its default drawing.

#include "canvas.h"
#include "control.h"
#include "events.h"
#include "gridgeometry.h"

#include <QFrame>
#include <QRect>
#include <QStringList>
#include <QVector>
#include <functional>

class TStringGrid;

namespace Plat
{
enum TGridOption {
    goFixedVertLine = 0x1,
    goFixedHorzLine = 0x2,
    goVertLine = 0x4,
    goHorzLine = 0x8,
};
Q_DECLARE_FLAGS(TGridOptions, TGridOption)

enum TGridDrawStateFlag { gdSelected = 0x1, gdFocused = 0x2, gdFixed = 0x4 };
Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateFlag)
} // namespace Plat
Q_DECLARE_OPERATORS_FOR_FLAGS(Plat::TGridOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(Plat::TGridDrawState)

// Called for every cell after the grid has drawn it.
using TDrawCellEvent = std::function<void(QObject *Sender, int ACol, int ARow, const QRect &Rect,
                                          Plat::TGridDrawState State)>;

class TStringGrid : public TControl<QWidget>
{
    Q_OBJECT
    PLAT_CONTROL_PROPERTIES

public:
    static constexpr int kFrameWidth = 2;
    static constexpr int kGridLineWidth = 1;
    static constexpr int kDefaultRowHeight = 24;
    static constexpr int kDefaultColWidth = 64;
    // A cell's text starts this far in from its left and top edges.
    static constexpr int kTextInset = 2;

    explicit TStringGrid(QWidget *AOwner);

    int ColCount() const { return m_colCount; }
    void SetColCount(int n);
    int RowCount() const { return m_rowCount; }
    void SetRowCount(int n);
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int n);
    int FixedRows() const { return m_fixedRows; }
    void SetFixedRows(int n);

    int DefaultColWidth() const { return m_colWidth; }
    void SetDefaultColWidth(int w);
    int DefaultRowHeight() const { return m_rowHeight; }
    void SetDefaultRowHeight(int h);

    Plat::TGridOptions Options() const { return m_options; }
    void SetOptions(Plat::TGridOptions o);
    Plat::TScrollStyle ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(Plat::TScrollStyle s) { m_scrollBars = s; }

    // The area inside the frame.
    int ClientWidth() const { return width() - 2 * kFrameWidth; }
    void SetClientWidth(int w) { resize(w + 2 * kFrameWidth, height()); }
    int ClientHeight() const { return height() - 2 * kFrameWidth; }
    void SetClientHeight(int h) { resize(width(), h + 2 * kFrameWidth); }

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString &text);

    // The current (selected) cell. It never lies in a fixed row or column.
    int col() const { return m_col; }
    void setCol(int col);
    int row() const { return m_row; }
    void setRow(int row);

    // Rectangle of a cell in widget coordinates, without its grid lines.
    QRect cellRect(int col, int row) const { return cellGeometry().cellRect(col, row); }
    // The cell under a point in widget coordinates; false when there is none.
    bool mouseToCell(const QPoint &pos, int &col, int &row) const;
    // The grid's cells as they are now: their counts, size, lines and frame.
    TGridGeometry cellGeometry() const
    {
        return TGridGeometry({.colCount = m_colCount,
                              .rowCount = m_rowCount,
                              .colWidth = m_colWidth,
                              .rowHeight = m_rowHeight,
                              .lineWidth = kGridLineWidth,
                              .frameWidth = kFrameWidth});
    }

    // Valid only while a cell is being painted.
    TCanvas *canvas() const { return m_canvas; }

    TNotifyEvent OnDblClick;
    TDrawCellEvent OnDrawCell;

    // What the owner tells a screen reader about a cell. The accessible name says what
    // the cell is (empty: the cell's text); the accessible value is the content it reads
    // as the cell's text (empty provider: the text without surrounding blanks). With a
    // checked provider every selectable cell is a check box (its role, not only a state),
    // checked where it returns true. The hint is the tooltip shown over the cell (empty:
    // none).
    std::function<QString(int col, int row)> cellAccessibleName;
    std::function<QString(int col, int row)> cellAccessibleValue;
    std::function<bool(int col, int row)> cellAccessibleChecked;
    std::function<QString(int col, int row)> cellHint;
    // The accessible action by which a screen reader double-clicks a selectable cell, and
    // what it does; no action while the name is empty. A screen reader presents a check
    // box cell as one only when its action has Qt's standard name for toggling
    // (QAccessibleActionInterface::toggleAction()); the user is shown that name as Qt
    // translates it. Without a description of its own, the action has Qt's for its name.
    // It has no key of its own.
    QString cellActionName;
    QString cellActionDescription;

    // Makes the cell current and reports a double click on it, just as the mouse does
    // (the first press of a double click selects the cell). The accessible action runs
    // this.
    void doubleClickCell(int col, int row);

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void resizeCells();
    void updateCell(int col, int row);
    void moveCurrent(int col, int row);
    void reportDblClick();

    int m_colCount = 5;
    int m_rowCount = 5;
    int m_fixedCols = 1;
    int m_fixedRows = 1;
    int m_colWidth = kDefaultColWidth;
    int m_rowHeight = kDefaultRowHeight;
    int m_col = 1;
    int m_row = 1;
    Plat::TGridOptions m_options =
        Plat::goFixedVertLine | Plat::goFixedHorzLine | Plat::goVertLine | Plat::goHorzLine;
    Plat::TScrollStyle m_scrollBars = Plat::ssBoth;
    QVector<QStringList> m_cells; // m_cells[row][col]
    TCanvas *m_canvas = nullptr;
    // Set while the current cell's focus announcement waits for the grid's own one.
    bool m_cellFocusPending = false;
};
