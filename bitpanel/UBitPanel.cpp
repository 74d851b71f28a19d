// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UBitPanel.h"

#include "bitpanelgeometry.h"
#include "colors.h"
#include "label.h"
#include "textnum.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>

namespace
{

const QString kSet = QStringLiteral(" 1 ");
const QString kClear = QStringLiteral(" 0 ");
constexpr int kValueRow = 1;
constexpr int kHeaderRow = 0;
// A panel is constructed as a register of 8 bits.
constexpr int kInitialBits = 8;
// The digits of the "Ziffern" view, by the size of the register's text.
constexpr int kDigitSizeNum = 5;
constexpr int kDigitSizeDen = 4;

} // namespace

TBitPanel::TBitPanel(QWidget *AOwner) : TPanel(AOwner)
{
    m_grid = new TStringGrid(this);
    m_grid->placeIn(this);
    m_grid->SetFixedCols(0);
    m_grid->SetFixedRows(1);
    m_grid->SetColCount(kInitialBits);
    m_grid->SetRowCount(TBitPanelGeometry::kRowCount);
    m_grid->SetTop(TBitPanelGeometry::kGridTop);
    m_grid->SetLeft(TBitPanelGeometry::kInitialGridLeft);
    m_grid->SetOptions(Plat::goFixedVertLine | Plat::goFixedHorzLine | Plat::goVertLine |
                       Plat::goHorzLine);
    m_grid->SetScrollBars(Plat::ssNone);
    m_grid->OnDblClick = TNotifyEvent::fromName(this, "GridDblClick");
    m_grid->OnDrawCell = [this](QObject *sender, int col, int row, const QRect &rect,
                                Plat::TGridDrawState state) {
        GridDrawCell(sender, col, row, rect, state);
    };
    // What a screen reader makes of a bit. Each value cell is a check box named after its
    // bit, "Bit 3, Wertigkeit 8", checked while the bit is 1; its text, which AT-SPI
    // clients read as the cell's content, is the digit "1" or "0", and its action
    // "Umschalten" (also under Qt's standard name for toggling) toggles it as a double
    // click does. Every Orca the tests know, in German and in English, speaks such a cell
    // the same way: arriving at it, its name, its role and its state, "Bit 3, Wertigkeit
    // 8 Kontrollkästchen ausgewählt." ("check box checked"); entering a register, the
    // register's name and the table before it; a toggle of the cell in focus once, as its
    // new state ("nicht ausgewählt."). Changes of cells without the focus, as a step
    // makes them, are not spoken. The digit and the state come from one place, so they
    // cannot disagree. (As table cells, checkable only, the bits were spoken in full only
    // by some versions and languages: HACKING.md, "Version facts", on table cells and
    // toggle actions.)
    m_grid->cellAccessibleName = [this](int col, int row) { return cellDescription(col, row); };
    m_grid->cellHint = [this](int col, int row) { return cellDescription(col, row); };
    m_grid->cellAccessibleValue = [this](int col, int row) {
        return row == kValueRow ? QString::number(CellIsSet(col) ? 1 : 0) : QString();
    };
    m_grid->cellAccessibleChecked = [this](int col, int row) {
        return m_grid->cellAccessibleValue(col, row) == QLatin1String("1");
    };
    m_grid->cellActionName = QStringLiteral("Umschalten");
    m_grid->cellActionDescription = QStringLiteral("Schaltet das Bit zwischen 0 und 1 um");

    m_headerLabel = new TLabel(this);
    m_headerLabel->placeIn(this);
    m_headerLabel->SetLeft(TBitPanelGeometry::kLabelLeft);
    m_headerLabel->SetTop(TBitPanelGeometry::kInitialHeaderLabelTop);
    m_headerLabel->SetCaption(QStringLiteral("Bit Nr.:"));

    m_valueLabel = new TLabel(this);
    m_valueLabel->placeIn(this);
    m_valueLabel->SetLeft(TBitPanelGeometry::kLabelLeft);
    m_valueLabel->SetTop(TBitPanelGeometry::kInitialValueLabelTop);
    m_valueLabel->SetCaption(QStringLiteral("Bit:"));

    SetHeight(TBitPanelGeometry::initialHeight(m_grid->DefaultRowHeight()));
    SetValue(0);
    SetBitCount(kInitialBits);
}

TBitPanel::~TBitPanel()
{
    delete m_grid;
    m_grid = nullptr;
    delete m_headerLabel;
    m_headerLabel = nullptr;
    delete m_valueLabel;
    m_valueLabel = nullptr;
}

bool TBitPanel::CellIsSet(int ACol) const
{
    return Plat::pos(QStringLiteral("1"), m_grid->cell(ACol, kValueRow)) > 0;
}

QString TBitPanel::cellDescription(int ACol, int ARow) const
{
    const int n = m_grid->ColCount();
    if (ARow != kValueRow || ACol < 0 || ACol >= n)
        return QString();
    const int k = n - 1 - ACol;
    // The true weight, unsigned: bit 31 is worth 2147483648 even though its header reads
    // negative.
    return QStringLiteral("Bit %1, Wertigkeit %2").arg(k).arg(uint32_t(1) << k);
}

int TBitPanel::Value() const
{
    // Unsigned arithmetic wraps as the register does: a set top bit of a 32-bit
    // register gives a negative value.
    uint32_t result = 0;
    const int n = m_grid->ColCount();
    for (int c = 0; c < n; ++c)
        result = result * 2 + (CellIsSet(c) ? 1 : 0);
    return int32_t(result);
}

void TBitPanel::SetValue(int value)
{
    uint32_t bits = uint32_t(value);
    for (int c = m_grid->ColCount() - 1; c >= 0; --c) {
        m_grid->setCell(c, kValueRow, (bits & 1) ? kSet : kClear);
        bits >>= 1;
    }
    Notify();
}

void TBitPanel::SetBitCount(int count)
{
    const int saved = Value();
    m_bitCount = qBound(kMinBits, count, kMaxBits);
    m_grid->SetColCount(m_bitCount);
    if (parentWidget())
        Layout();
    LabelHeader();
    SetValue(saved);
}

void TBitPanel::SetUseColor(bool on)
{
    m_useColor = on;
    update();
    m_grid->update();
}

void TBitPanel::SetUseNumbers(bool on)
{
    m_useNumbers = on;
    LabelHeader();
}

void TBitPanel::LabelHeader()
{
    const int n = m_grid->ColCount();
    for (int c = 0; c < n; ++c) {
        const int k = m_bitCount - c - 1;
        // The weight is a signed 32-bit value, so bit 31 reads as a negative number.
        const QString text = m_useNumbers ? Plat::formatMask(QStringLiteral(" 00"), k)
                                          : Plat::formatMask(QStringLiteral("##0"),
                                                             int32_t(uint32_t(1) << (k & 31)));
        m_grid->setCell(c, kHeaderRow, text);
    }
}

bool TBitPanel::GetBit(int Index) const
{
    const int n = m_grid->ColCount();
    if (Index < 0 || Index >= n)
        return false;
    return CellIsSet(n - 1 - Index);
}

void TBitPanel::SetBit(int Index, bool State)
{
    const int n = m_grid->ColCount();
    if (Index < 0 || Index >= n)
        return;
    m_grid->setCell(n - 1 - Index, kValueRow, State ? kSet : kClear);
    Notify();
}

// While a notification of this panel runs, writes to it change the cells but do not
// notify again; that ends the loop in which a handler writes the panel back.
void TBitPanel::Notify()
{
    if (m_notifying || !m_onChange)
        return;
    m_notifying = true;
    // Cleared also when the handler raises, which then reaches whoever wrote the panel.
    const auto clear = qScopeGuard([this] { m_notifying = false; });
    m_onChange(this);
}

// The column holds a three-digit weight ("128", "256"), drawn a few pixels in from the
// cell's left edge, with a pixel to spare before the grid line; the design's " 15  " is
// that wide in fonts whose blank is about half a digit, as in DejaVu Sans. Where the blank
// is narrower (Cantarell, FreeSans), the column is the least width that holds the weight,
// so no header of an 8- or 9-bit register is cut and no column is wider than it needs to
// be. (Widening the sample's blanks instead, by word spacing, grows it two pixels a step,
// one pixel too far wherever it falls short by an odd number.) In small sizes a digit's
// ink may reach the end of its advance, so the spare pixel is counted from the ink as
// well.
int TBitPanel::columnWidth(const QFont &font)
{
    const QFontMetrics fm(font);
    const int weight = qMax(fm.horizontalAdvance(QStringLiteral("128")),
                            fm.horizontalAdvance(QStringLiteral("256")));
    const int ink = qMax(fm.boundingRect(QStringLiteral("128")).right(),
                         fm.boundingRect(QStringLiteral("256")).right());
    const int needed = TStringGrid::kTextInset + qMax(weight + 1, ink + 2);
    return qMax(fm.horizontalAdvance(QStringLiteral(" 15  ")), needed);
}

void TBitPanel::Layout()
{
    m_grid->SetDefaultColWidth(columnWidth(font()));
    const TGridGeometry cells = m_grid->cellGeometry();
    const TBitPanelGeometry g({.bitCount = cells.colCount(),
                               .colWidth = cells.colWidth(),
                               .rowHeight = cells.rowHeight(),
                               .lineWidth = cells.lineWidth(),
                               .frameWidth = cells.frameWidth(),
                               .headerLabelSize = m_headerLabel->size(),
                               .valueLabelHeight = m_valueLabel->Height()});
    m_grid->resize(g.gridSize());
    m_grid->SetLeft(g.gridLeft());
    // One resize for both sides: a visible panel reports it at once and runs this layout
    // again, which then finds nothing to change.
    resize(g.panelSize());
    m_headerLabel->SetTop(g.headerLabelTop());
    m_valueLabel->SetTop(g.valueLabelTop());
    TPanel::resized();
}

// The panel follows its layout from the moment it is placed in a parent, and again when
// its font changes, so its size is its own before it is ever shown.
bool TBitPanel::event(QEvent *e)
{
    const bool result = TPanel::event(e);
    if ((e->type() == QEvent::ParentChange || e->type() == QEvent::FontChange) && parentWidget())
        Layout();
    return result;
}

// The rows are the grid's default height, as designed, or as much smaller as the text
// where the window is drawn smaller.
void TBitPanel::changeScale(const TScaleFactor &s)
{
    move(s.x(Left()), s.y(Top()));
    m_grid->SetDefaultRowHeight(s.text(TStringGrid::kDefaultRowHeight));
    if (parentWidget())
        Layout();
}

void TBitPanel::windowCreated()
{
    TPanel::windowCreated();
    Layout();
}

void TBitPanel::resized()
{
    Layout();
}

void TBitPanel::GridDrawCell(QObject *, int ACol, int ARow, const QRect &Rect, Plat::TGridDrawState)
{
    if (!m_useColor || ARow != kValueRow)
        return;
    TCanvas *canvas = m_grid->canvas();
    const bool set = CellIsSet(ACol);
    canvas->setBrushColor(set ? Plat::kRed : Plat::kGreen);
    canvas->rectangle(Rect.left(), Rect.top(), Rect.right() + 1, Rect.bottom() + 1);
    if (!m_digitView)
        return;
    // Black on red is 5.25:1 and white on green 5.14:1, above the 4.5:1 that text needs;
    // bold and a quarter larger than the weights, because a projected image is read from
    // the back of the room. The digit is centred on the box: across by its width, down by
    // the height of a digit (the cap height), inside the box's outline.
    QFont bold = m_grid->font();
    bold.setBold(true);
    if (bold.pixelSize() > 0)
        bold.setPixelSize(bold.pixelSize() * kDigitSizeNum / kDigitSizeDen);
    else
        bold.setPointSizeF(bold.pointSizeF() * kDigitSizeNum / kDigitSizeDen);
    const QFontMetrics fm(bold);
    const QString digit = set ? QStringLiteral("1") : QStringLiteral("0");
    const QRect box = Rect.adjusted(1, 1, -1, -1);
    const int x = box.left() + (box.width() - fm.horizontalAdvance(digit)) / 2;
    const int baseline = box.top() + (box.height() + fm.capHeight()) / 2;
    canvas->SetFont(bold);
    canvas->setFontColor(set ? Plat::kBlack : Plat::kWhite);
    canvas->textRect(box, x, baseline - fm.ascent(), digit);
}

void TBitPanel::GridDblClick(QObject *)
{
    const int c = m_grid->col();
    m_grid->setCell(c, kValueRow, CellIsSet(c) ? kClear : kSet);
    Notify();
}

void TBitPanel::setDigitView(bool on)
{
    if (on == m_digitView)
        return;
    m_digitView = on;
    m_grid->update();
}

// The menu's entry runs the grid's double click on the current cell, the very path of a
// double click with the mouse: OnDblClick, GridDblClick, OnChange.
void TBitPanel::toggleCurrentBit()
{
    m_grid->doubleClickCell(m_grid->col(), m_grid->row());
}

// Below the current cell's left edge, where a menu opened from the keyboard belongs.
QPoint TBitPanel::currentCellOnScreen() const
{
    const QRect cell = m_grid->cellRect(m_grid->col(), m_grid->row());
    return m_grid->mapToGlobal(QPoint(cell.left(), cell.bottom() + 1));
}

void TBitPanel::popupContextMenu(const QPoint &globalPos, bool fromKeyboard)
{
    if (!m_menu)
        m_menu = new QMenu(this);
    m_menu->clear();
    m_menu->setTitle(accessibleName());
    m_menu->setAccessibleName(accessibleName());
    const int bit = m_grid->ColCount() - 1 - m_grid->col();
    QAction *toggle = m_menu->addAction(QStringLiteral("Bit %1 &umschalten").arg(bit));
    connect(toggle, &QAction::triggered, this, &TBitPanel::toggleCurrentBit);
    const QList<QAction *> added = actions();
    if (!added.isEmpty()) {
        m_menu->addSeparator();
        m_menu->addActions(added);
    }
    m_menu->popup(globalPos);
    if (fromKeyboard)
        m_menu->setActiveAction(toggle);
}

// A right click on a bit makes it the current cell first, as the press of a double click
// does, so that the menu offers to toggle the bit under the pointer. From the keyboard
// the menu opens at the current cell, wherever the pointer is.
void TBitPanel::contextMenuEvent(QContextMenuEvent *e)
{
    const bool fromKeyboard = e->reason() == QContextMenuEvent::Keyboard;
    if (!fromKeyboard) {
        int col = 0, row = 0;
        if (m_grid->mouseToCell(m_grid->mapFromGlobal(e->globalPos()), col, row) &&
            row == kValueRow)
            m_grid->setCol(col);
    }
    popupContextMenu(fromKeyboard ? currentCellOnScreen() : e->globalPos(), fromKeyboard);
    e->accept();
}

// Shift+F10 opens the context menu as the Menu key does; the grid passes on the keys it
// does not use.
void TBitPanel::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier) {
        popupContextMenu(currentCellOnScreen(), true);
        e->accept();
        return;
    }
    TPanel::keyPressEvent(e);
}
