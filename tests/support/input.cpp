#include "input.h"

#include "UBitPanel.h"
#include "stringgrid.h"

#include <QTest>
#include <QWidget>

void realDoubleClick(QWidget *w, const QPoint &pos)
{
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, pos);
}

void doubleClickCell(TStringGrid *g, int col, int row)
{
    realDoubleClick(g, g->CellRect(col, row).center());
}

void doubleClickBit(TBitPanel *bp, int bit)
{
    doubleClickCell(bp->Grid(), bp->BitCount() - 1 - bit, 1);
}
