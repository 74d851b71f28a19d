// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What a screen reader sees of a TStringGrid: a table whose fixed rows are column headers,
// whose fixed columns are row headers and whose other cells are its data cells. The grid's
// owner names the cells and gives their values through the grid's providers; without them
// a cell reads its own text.
//
// This file is not part of the component layer's API: only the layer's own sources
// include it, and it changes whenever they need it to. The grid's accessibility is
// reached through Qt's accessibility API, as for any widget.

#include "stringgrid.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

// What a screen reader was told about a cell before its text changed: the name of a
// header cell, the value and checked state of a selectable one. Taken only while a
// screen reader listens.
struct TGridCellSnapshot {
    bool taken = false;
    QString text;
    bool checked = false;
};

namespace Plat
{

// Makes Qt build the interfaces below for every TStringGrid. Safe to call any number of
// times; the grid's constructor calls it.
void installGridAccessibility();

// What a screen reader was told about the cell so far; taken before its text changes.
TGridCellSnapshot snapshotGridCell(TStringGrid *grid, int col, int row);

// Tell assistive tools, if any listen, what a change of a cell's text changed for them,
// that the current cell has moved, or that the grid's size has changed. Without a
// listener these return at once.
void announceGridCellChange(TStringGrid *grid, int col, int row, const TGridCellSnapshot &before);
void announceGridCurrentCell(TStringGrid *grid);
void announceGridLayoutChange(TStringGrid *grid);

} // namespace Plat

class TGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit TGridAccessible(TStringGrid *grid);
    ~TGridAccessible() override;

    TStringGrid *grid() const;
    // The interface of any cell, fixed ones included, or nullptr outside the grid. It
    // stays owned by the accessibility cache.
    QAccessibleInterface *cellInterface(int col, int row) const;

    // QAccessibleInterface
    void *interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *iface) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    // QAccessibleTableInterface: rows and columns count data cells only, as in Qt's own
    // item views; the headers are reached through the cells and the descriptions.
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Cell interfaces check their position against the grid whenever they are asked, so
    // a change of the grid's size needs no bookkeeping here.
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    // Cells are made when first asked for and kept until the grid goes; the key is the
    // cell's position in the grid.
    mutable QHash<QPair<int, int>, QAccessible::Id> m_cells;
};

// One cell of a grid. Header cells are plain interfaces; data cells also offer the table
// cell interface, their value as a read-only text, and the grid's cell action. Data cells
// that the grid's owner makes checkable are check boxes.
class TGridCellAccessible : public QAccessibleInterface,
                            public QAccessibleTableCellInterface,
                            public QAccessibleTextInterface,
                            public QAccessibleActionInterface
{
public:
    TGridCellAccessible(TStringGrid *grid, int col, int row);

    int col() const { return m_col; }
    int row() const { return m_row; }
    bool isHeader() const;
    // The cell's value: the grid's provider, or else its text without surrounding blanks.
    QString value() const;
    // Whether the grid makes its data cells check boxes, and whether this one is checked.
    bool isCheckable() const;
    bool isChecked() const;

    // QAccessibleInterface
    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTableCellInterface
    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override;

    // QAccessibleTextInterface: the value, read-only, with neither caret nor selection.
    void selection(int, int *startOffset, int *endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // QAccessibleActionInterface
    QStringList actionNames() const override;
    QString localizedActionName(const QString &name) const override;
    QString localizedActionDescription(const QString &name) const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    TGridAccessible *gridInterface() const;

    QPointer<TStringGrid> m_grid;
    int m_col;
    int m_row;
};
