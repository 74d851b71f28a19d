// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gridaccessible_p.h"

#include <QAccessibleTableModelChangeEvent>

namespace
{

QAccessibleInterface *gridFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("TStringGrid") && object && object->isWidgetType())
        return new TGridAccessible(static_cast<TStringGrid *>(object));
    return nullptr;
}

TGridAccessible *gridInterfaceOf(TStringGrid *grid)
{
    return dynamic_cast<TGridAccessible *>(QAccessible::queryAccessibleInterface(grid));
}

} // namespace

void Plat::installGridAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(gridFactory);
}

TGridCellSnapshot Plat::snapshotGridCell(TStringGrid *grid, int col, int row)
{
    TGridCellSnapshot snapshot;
    if (!QAccessible::isActive())
        return snapshot;
    TGridAccessible *table = gridInterfaceOf(grid);
    auto *cell =
        table ? static_cast<TGridCellAccessible *>(table->cellInterface(col, row)) : nullptr;
    if (!cell)
        return snapshot;
    snapshot.taken = true;
    snapshot.text = cell->isHeader() ? cell->text(QAccessible::Name) : cell->value();
    snapshot.checked = cell->isChecked();
    return snapshot;
}

// A header's text is its name. A data cell's text is its value, which Qt's AT-SPI bridge
// passes on as the cell's text (text-changed), and, for a check box cell, its checked
// state (state-changed:checked). A value change of its own (ValueChanged) would not reach
// a screen reader: the bridge sends it only for objects with a value interface.
void Plat::announceGridCellChange(TStringGrid *grid, int col, int row,
                                  const TGridCellSnapshot &before)
{
    if (!before.taken || !QAccessible::isActive())
        return;
    TGridAccessible *table = gridInterfaceOf(grid);
    auto *cell =
        table ? static_cast<TGridCellAccessible *>(table->cellInterface(col, row)) : nullptr;
    if (!cell)
        return;
    if (cell->isHeader()) {
        if (cell->text(QAccessible::Name) != before.text) {
            QAccessibleEvent event(cell, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
        return;
    }
    const QString value = cell->value();
    if (value != before.text) {
        QAccessibleTextUpdateEvent event(cell, 0, before.text, value);
        QAccessible::updateAccessibility(&event);
    }
    if (cell->isCheckable() && cell->isChecked() != before.checked) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(cell, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void Plat::announceGridCurrentCell(TStringGrid *grid)
{
    if (!QAccessible::isActive() || !grid->hasFocus())
        return;
    TGridAccessible *table = gridInterfaceOf(grid);
    if (!table)
        return;
    if (QAccessibleInterface *cell = table->cellInterface(grid->col(), grid->row())) {
        QAccessibleEvent event(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void Plat::announceGridLayoutChange(TStringGrid *grid)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent event(grid, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
}

// ---------------------------------------------------------------------------------------

TGridAccessible::TGridAccessible(TStringGrid *grid) : QAccessibleWidget(grid, QAccessible::Table) {}

TGridAccessible::~TGridAccessible()
{
    for (QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
}

TStringGrid *TGridAccessible::grid() const
{
    return static_cast<TStringGrid *>(widget());
}

QAccessibleInterface *TGridAccessible::cellInterface(int col, int row) const
{
    const TStringGrid *g = grid();
    if (col < 0 || row < 0 || col >= g->ColCount() || row >= g->RowCount())
        return nullptr;
    const QPair<int, int> key(col, row);
    auto it = m_cells.constFind(key);
    if (it != m_cells.constEnd())
        return QAccessible::accessibleInterface(*it);
    auto *cell = new TGridCellAccessible(grid(), col, row);
    m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

void *TGridAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

// A grid without a name of its own takes the name of the control it sits in, so the bit
// table of a panel called "Summe" is announced as "Summe".
QString TGridAccessible::text(QAccessible::Text t) const
{
    QString s = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && s.isEmpty() && widget()->parentWidget())
        s = widget()->parentWidget()->accessibleName();
    return s;
}

// Children run through the whole grid row by row, fixed cells included.
int TGridAccessible::childCount() const
{
    return grid()->ColCount() * grid()->RowCount();
}

QAccessibleInterface *TGridAccessible::child(int index) const
{
    const int cols = grid()->ColCount();
    if (index < 0 || index >= childCount())
        return nullptr;
    return cellInterface(index % cols, index / cols);
}

int TGridAccessible::indexOfChild(const QAccessibleInterface *iface) const
{
    auto *cell = dynamic_cast<const TGridCellAccessible *>(iface);
    if (!cell || cell->parent() != this || !cell->isValid())
        return -1;
    return cell->row() * grid()->ColCount() + cell->col();
}

QAccessibleInterface *TGridAccessible::childAt(int x, int y) const
{
    int col = 0, row = 0;
    if (!grid()->mouseToCell(grid()->mapFromGlobal(QPoint(x, y)), col, row))
        return nullptr;
    return cellInterface(col, row);
}

QAccessibleInterface *TGridAccessible::focusChild() const
{
    if (!grid()->hasFocus())
        return nullptr;
    return cellInterface(grid()->col(), grid()->row());
}

QAccessibleInterface *TGridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    return cellInterface(column + grid()->FixedCols(), row + grid()->FixedRows());
}

int TGridAccessible::selectedCellCount() const
{
    return selectedCells().size();
}

// The current cell is the grid's only selection.
QList<QAccessibleInterface *> TGridAccessible::selectedCells() const
{
    if (rowCount() == 0 || columnCount() == 0)
        return {};
    return {cellInterface(grid()->col(), grid()->row())};
}

QString TGridAccessible::columnDescription(int column) const
{
    QStringList parts;
    for (int r = 0; r < grid()->FixedRows(); ++r)
        parts << grid()->cell(column + grid()->FixedCols(), r).trimmed();
    return parts.join(QLatin1Char(' '));
}

QString TGridAccessible::rowDescription(int row) const
{
    QStringList parts;
    for (int c = 0; c < grid()->FixedCols(); ++c)
        parts << grid()->cell(c, row + grid()->FixedRows()).trimmed();
    return parts.join(QLatin1Char(' '));
}

int TGridAccessible::columnCount() const
{
    return grid()->ColCount() - grid()->FixedCols();
}
int TGridAccessible::rowCount() const
{
    return grid()->RowCount() - grid()->FixedRows();
}

// ---------------------------------------------------------------------------------------

TGridCellAccessible::TGridCellAccessible(TStringGrid *grid, int col, int row)
    : m_grid(grid), m_col(col), m_row(row)
{
}

bool TGridCellAccessible::isValid() const
{
    return m_grid && m_col < m_grid->ColCount() && m_row < m_grid->RowCount();
}

bool TGridCellAccessible::isHeader() const
{
    return m_grid && (m_row < m_grid->FixedRows() || m_col < m_grid->FixedCols());
}

QString TGridCellAccessible::value() const
{
    if (!isValid() || isHeader())
        return QString();
    if (m_grid->cellAccessibleValue)
        return m_grid->cellAccessibleValue(m_col, m_row);
    return m_grid->cell(m_col, m_row).trimmed();
}

bool TGridCellAccessible::isCheckable() const
{
    return isValid() && !isHeader() && bool(m_grid->cellAccessibleChecked);
}

bool TGridCellAccessible::isChecked() const
{
    return isCheckable() && m_grid->cellAccessibleChecked(m_col, m_row);
}

QWindow *TGridCellAccessible::window() const
{
    return m_grid ? m_grid->window()->windowHandle() : nullptr;
}

TGridAccessible *TGridCellAccessible::gridInterface() const
{
    return m_grid ? gridInterfaceOf(m_grid) : nullptr;
}

QAccessibleInterface *TGridCellAccessible::parent() const
{
    return gridInterface();
}

QString TGridCellAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return QString();
    switch (t) {
    case QAccessible::Name: {
        QString name;
        if (m_grid->cellAccessibleName)
            name = m_grid->cellAccessibleName(m_col, m_row);
        return name.isEmpty() ? m_grid->cell(m_col, m_row).trimmed() : name;
    }
    case QAccessible::Value:
        return value();
    default:
        return QString();
    }
}

QRect TGridCellAccessible::rect() const
{
    if (!isValid())
        return QRect();
    const QRect r = m_grid->cellRect(m_col, m_row);
    return QRect(m_grid->mapToGlobal(r.topLeft()), r.size());
}

// A data cell that the grid's owner makes checkable is a check box: screen readers present
// a check box by its name, its role and its checked state wherever it stands, and announce
// a change of that state while it has the focus. A cell that is only checkable, with the
// table cell role, is presented that way only by screen readers that find a toggle action
// on it and take it for a check box, and not at all by some, which ignore the toggle
// actions of every table cell in a Qt program and would say neither the name nor the
// state, nor a toggle (HACKING.md, "Version facts").
QAccessible::Role TGridCellAccessible::role() const
{
    if (m_grid && m_row < m_grid->FixedRows())
        return QAccessible::ColumnHeader;
    if (m_grid && m_col < m_grid->FixedCols())
        return QAccessible::RowHeader;
    return isCheckable() ? QAccessible::CheckBox : QAccessible::Cell;
}

QAccessible::State TGridCellAccessible::state() const
{
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    if (!m_grid->isVisible())
        s.invisible = true;
    if (!isHeader()) {
        s.focusable = true;
        s.selectable = true;
        if (isCheckable()) {
            s.checkable = true;
            s.checked = isChecked();
        }
        if (isSelected()) {
            s.selected = true;
            s.focused = m_grid->hasFocus();
        }
    }
    return s;
}

void *TGridCellAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (isHeader())
        return nullptr;
    switch (t) {
    case QAccessible::TableCellInterface:
        return static_cast<QAccessibleTableCellInterface *>(this);
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface *>(this);
    case QAccessible::ActionInterface:
        return actionNames().isEmpty() ? nullptr : static_cast<QAccessibleActionInterface *>(this);
    default:
        return nullptr;
    }
}

bool TGridCellAccessible::isSelected() const
{
    return m_grid && m_col == m_grid->col() && m_row == m_grid->row();
}

QList<QAccessibleInterface *> TGridCellAccessible::columnHeaderCells() const
{
    QList<QAccessibleInterface *> headers;
    if (TGridAccessible *table = gridInterface())
        for (int r = 0; r < m_grid->FixedRows(); ++r)
            headers << table->cellInterface(m_col, r);
    return headers;
}

QList<QAccessibleInterface *> TGridCellAccessible::rowHeaderCells() const
{
    QList<QAccessibleInterface *> headers;
    if (TGridAccessible *table = gridInterface())
        for (int c = 0; c < m_grid->FixedCols(); ++c)
            headers << table->cellInterface(c, m_row);
    return headers;
}

int TGridCellAccessible::columnIndex() const
{
    return m_grid ? m_col - m_grid->FixedCols() : -1;
}

int TGridCellAccessible::rowIndex() const
{
    return m_grid ? m_row - m_grid->FixedRows() : -1;
}

QAccessibleInterface *TGridCellAccessible::table() const
{
    return gridInterface();
}

void TGridCellAccessible::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

// Offsets beyond the text, or an end of -1, stand for the end of the text.
QString TGridCellAccessible::text(int startOffset, int endOffset) const
{
    const QString v = value();
    const int size = int(v.size());
    if (endOffset < 0 || endOffset > size)
        endOffset = size;
    startOffset = qBound(0, startOffset, endOffset);
    return v.mid(startOffset, endOffset - startOffset);
}

int TGridCellAccessible::characterCount() const
{
    return int(value().size());
}

QRect TGridCellAccessible::characterRect(int offset) const
{
    return offset >= 0 && offset < characterCount() ? rect() : QRect();
}

int TGridCellAccessible::offsetAtPoint(const QPoint &point) const
{
    return characterCount() > 0 && rect().contains(point) ? 0 : -1;
}

QString TGridCellAccessible::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

// A cell offers one action, the grid's. Its name is what clients look for (Qt's standard
// names, such as QAccessibleActionInterface::toggleAction(), are the ones they know); what
// the user is shown is that name as Qt translates it, "Umschalten" for "Toggle" with Qt's
// German texts loaded, or the name itself where Qt has no translation of it.
QStringList TGridCellAccessible::actionNames() const
{
    if (!isValid() || isHeader() || m_grid->cellActionName.isEmpty())
        return {};
    return {m_grid->cellActionName};
}

QString TGridCellAccessible::localizedActionName(const QString &name) const
{
    return actionNames().contains(name) ? QAccessibleActionInterface::localizedActionName(name)
                                        : QString();
}

// The grid's own words for what the action does; Qt's for its standard name where the grid
// has none.
QString TGridCellAccessible::localizedActionDescription(const QString &name) const
{
    if (!actionNames().contains(name))
        return QString();
    return m_grid->cellActionDescription.isEmpty()
               ? QAccessibleActionInterface::localizedActionDescription(name)
               : m_grid->cellActionDescription;
}

void TGridCellAccessible::doAction(const QString &actionName)
{
    if (actionNames().contains(actionName))
        m_grid->doubleClickCell(m_col, m_row);
}
