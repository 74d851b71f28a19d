// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// TBitPanel shows one binary register of 8 to 32 bits as a two-row table: a header row
// that labels each bit by weight or number, and a value row with the bits themselves.
// The cells are the register's only storage. A double click toggles a bit, and every
// change is reported through OnChange.

#include "events.h"
#include "panel.h"
#include "stringgrid.h"

class QMenu;
class TLabel;

class TBitPanel : public TPanel
{
    Q_OBJECT
    Q_PROPERTY(int BitCount READ BitCount WRITE SetBitCount)
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_PROPERTY(bool UseColor READ UseColor WRITE SetUseColor)
    Q_PROPERTY(bool UseNumbers READ UseNumbers WRITE SetUseNumbers)
    Q_PROPERTY(TNotifyEvent OnChange READ OnChange WRITE SetOnChange)

public:
    static constexpr int kMinBits = 8;
    static constexpr int kMaxBits = 32;

    explicit TBitPanel(QWidget *AOwner);
    ~TBitPanel() override;

    int BitCount() const { return m_bitCount; }
    void SetBitCount(int count);
    int Value() const;
    void SetValue(int value);
    bool UseColor() const { return m_useColor; }
    void SetUseColor(bool on);
    bool UseNumbers() const { return m_useNumbers; }
    void SetUseNumbers(bool on);
    TNotifyEvent OnChange() const { return m_onChange; }
    void SetOnChange(const TNotifyEvent &handler) { m_onChange = handler; }

    // Bits are numbered by significance: 0 is the least significant, rightmost column.
    bool GetBit(int Index) const;
    void SetBit(int Index, bool State);
    // Whether the value cell in column ACol counts as set: its text contains "1".
    bool CellIsSet(int ACol) const;
    // What a screen reader and the tooltip say of a value cell: its bit number and
    // weight, e.g. "Bit 3, Wertigkeit 8". Empty for header cells and outside the grid.
    QString cellDescription(int ACol, int ARow) const;

    // The "Ziffern" view: each value cell shows its digit on its coloured box, black on
    // red and white on green, so that a bit reads without telling the colours apart. Off
    // as designed; it shows only where UseColor is on, and changes no cell.
    bool digitView() const { return m_digitView; }
    void setDigitView(bool on);

    // The register's context menu, opened by a right click, the Menu key or Shift+F10:
    // first "Bit N umschalten" for the current cell, which toggles it as a double click
    // does, then the actions added to the panel (QWidget::addAction). Null until it is
    // first opened.
    QMenu *contextMenu() const { return m_menu; }
    // Opens the context menu at a point on the screen. From the keyboard, the entry that
    // toggles is already selected, so Return toggles the bit.
    void popupContextMenu(const QPoint &globalPos, bool fromKeyboard);

    TStringGrid *grid() const { return m_grid; }
    TLabel *valueLabel() const { return m_valueLabel; }
    TLabel *headerLabel() const { return m_headerLabel; }

    // Width of one bit column in the given font: the text " 15  " as the panel measures
    // it, or, where that cannot hold a three-digit weight, the least width that can. The
    // column pitch is one more, for the grid line.
    static int columnWidth(const QFont &font);

    // The stored position scales; the size is the panel's own, from its layout.
    void changeScale(const TScaleFactor &s) override;

public slots:
    void GridDblClick(QObject *Sender);

public:
    void GridDrawCell(QObject *Sender, int ACol, int ARow, const QRect &Rect,
                      Plat::TGridDrawState State);

protected:
    bool event(QEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void windowCreated() override;
    void resized() override;

private:
    void Layout();
    void LabelHeader();
    void Notify();
    void toggleCurrentBit();
    QPoint currentCellOnScreen() const;

    int m_bitCount = 0;
    bool m_useColor = false;
    bool m_useNumbers = false;
    TStringGrid *m_grid = nullptr;
    TNotifyEvent m_onChange;
    TLabel *m_valueLabel = nullptr;
    TLabel *m_headerLabel = nullptr;
    bool m_notifying = false;
    bool m_digitView = false;
    QMenu *m_menu = nullptr;
};
