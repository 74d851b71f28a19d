// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bitinput.h"

#include "UBitPanel.h"
#include "input.h"

void doubleClickBit(TBitPanel *bp, int bit)
{
    doubleClickCell(bp->grid(), bp->BitCount() - 1 - bit, 1);
}
