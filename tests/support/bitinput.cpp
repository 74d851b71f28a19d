#include "bitinput.h"

#include "UBitPanel.h"
#include "input.h"

void doubleClickBit(TBitPanel *bp, int bit)
{
    doubleClickCell(bp->grid(), bp->BitCount() - 1 - bit, 1);
}
