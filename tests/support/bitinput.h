// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Mouse input on a register as a real mouse sends it.

class TBitPanel;

// A real double click (support/input.h) on the value cell of bit number `bit` (0 is the
// rightmost).
void doubleClickBit(TBitPanel *bp, int bit);
