// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The adder window's parts as the layout tests look at them.

#include <QList>
#include <QRect>
#include <QStringList>

class QWidget;
class TBitPanel;
class TfrmAdd;

// The window's own components: labels, registers, fields, banner, buttons and progress bar.
QList<QWidget *> windowComponents(const TfrmAdd &f);

// The value cell of bit number `bit` (0 is the rightmost) of a register, in window
// coordinates.
QRect bitCellInWindow(const TfrmAdd &f, const TBitPanel *bp, int bit);

// The layout rules that hold at every scale and with every font, as a list of what breaks
// them, one line each (empty when all hold), so that a failure names every fault at once.
// Placement: each component inside the client area, no two overlapping, each register's
// labels inside the register and left of its grid.
QStringList placementFaults(const TfrmAdd &f);
// Texts: captions of labels, buttons and the banner as wide as their text, buttons and the
// banner high enough for a line, fields high enough and wide enough for the longest number.
QStringList cutTextFaults(const TfrmAdd &f);
