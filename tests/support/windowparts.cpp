#include "windowparts.h"

#include "UAdd.h"
#include "UBitPanel.h"

QList<QWidget *> windowComponents(const TfrmAdd &f)
{
    return {f.Label1, f.Label2, f.Label3, f.bp1,           f.bp2,    f.bpC,      f.bpS,    f.edS1,
            f.edS2,   f.edSum,  f.Panel1, f.btnSingleStep, f.btnAdd, f.btnClose, f.progBar};
}

QRect bitCellInWindow(const TfrmAdd &f, const TBitPanel *bp, int bit)
{
    const QRect r = bp->Grid()->CellRect(bp->BitCount() - 1 - bit, 1);
    return QRect(bp->Grid()->mapTo(&f, r.topLeft()), r.size());
}
