#pragma once
// The adder window's parts as the layout tests look at them.

#include <QList>
#include <QRect>

class QWidget;
class TBitPanel;
class TfrmAdd;

// The window's own components: labels, registers, fields, banner, buttons and progress bar.
QList<QWidget *> windowComponents(const TfrmAdd &f);

// The value cell of bit number `bit` (0 is the rightmost) of a register, in window
// coordinates.
QRect bitCellInWindow(const TfrmAdd &f, const TBitPanel *bp, int bit);
