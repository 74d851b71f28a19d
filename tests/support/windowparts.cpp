// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowparts.h"

#include "UAdd.h"
#include "UBitPanel.h"
#include "checks.h"

// Checks the adder window's layout and words each broken rule as one line of text.
// windowComponents supplies the list that placementFaults tests for bounds and overlap, so a
// component left out of it goes unchecked there. cutTextFaults picks its widgets itself and
// measures text in each widget's own font. The geometry is read as it stands, so the window must
// be laid out first.
QList<QWidget *> windowComponents(const TfrmAdd &f)
{
    return {f.Label1, f.Label2, f.Label3, f.bp1,           f.bp2,    f.bpC,      f.bpS,    f.edS1,
            f.edS2,   f.edSum,  f.Panel1, f.btnSingleStep, f.btnAdd, f.btnClose, f.progBar};
}

QRect bitCellInWindow(const TfrmAdd &f, const TBitPanel *bp, int bit)
{
    // Columns count from the left and bits from the right: of 8 bits, bit 0 is in column 7. Row 1
    // holds the values.
    const QRect r = bp->grid()->cellRect(bp->BitCount() - 1 - bit, 1);
    return QRect(bp->grid()->mapTo(&f, r.topLeft()), r.size());
}

QStringList placementFaults(const TfrmAdd &f)
{
    QStringList faults;
    const QRect client = f.rect();
    const QList<QWidget *> all = windowComponents(f);
    for (QWidget *w : all)
        if (!client.contains(w->geometry()))
            faults << QStringLiteral("%1 at %2 leaves the client area %3")
                          .arg(w->objectName(), debugText(w->geometry()), debugText(client));
    // Starting at i + 1 tests each pair once and no component against itself.
    for (qsizetype i = 0; i < all.size(); ++i)
        for (qsizetype j = i + 1; j < all.size(); ++j)
            if (all[i]->geometry().intersects(all[j]->geometry()))
                faults << QStringLiteral("%1 %2 overlaps %3 %4")
                              .arg(all[i]->objectName(), debugText(all[i]->geometry()),
                                   all[j]->objectName(), debugText(all[j]->geometry()));
    for (TBitPanel *bp : {f.bp1, f.bp2, f.bpC, f.bpS})
        for (TLabel *l : {bp->headerLabel(), bp->valueLabel()}) {
            if (!bp->rect().contains(l->geometry()))
                faults << QStringLiteral("%1 at %2 leaves %3")
                              .arg(describeObject(l), debugText(l->geometry()),
                                   debugText(bp->rect()));
            // right() is the label's last pixel column, so a label ending at 23 beside a grid at
            // 24 passes.
            if (l->geometry().right() >= bp->grid()->x())
                faults << QStringLiteral("%1 at %2 reaches the grid at x = %3")
                              .arg(describeObject(l), debugText(l->geometry()))
                              .arg(bp->grid()->x());
        }
    return faults;
}

QStringList cutTextFaults(const TfrmAdd &f)
{
    QStringList faults;
    // Adds a fault only when the actual size is below the needed one; an equal size passes.
    auto atLeast = [&faults](const QWidget *w, const char *what, int actual, int needed) {
        if (actual < needed)
            faults << QStringLiteral("%1: %2 %3 < %4")
                          .arg(describeObject(w), QLatin1String(what))
                          .arg(actual)
                          .arg(needed);
    };
    QList<TLabel *> labels{f.Label1, f.Label2, f.Label3};
    for (TBitPanel *bp : {f.bp1, f.bp2, f.bpC, f.bpS})
        labels << bp->headerLabel() << bp->valueLabel();
    for (TLabel *l : labels)
        atLeast(l, "width", l->width(), l->fontMetrics().horizontalAdvance(l->Caption()));
    for (TButton *b : {f.btnSingleStep, f.btnAdd, f.btnClose}) {
        // The ampersand marks the shortcut letter and takes no room when drawn, so it must not
        // count towards the width.
        const QString text = QString(b->Caption()).remove(u'&');
        atLeast(b, "width", b->width(), b->fontMetrics().horizontalAdvance(text) + 12);
        atLeast(b, "height", b->height(), b->fontMetrics().height() + 4);
    }
    for (TEdit *e : {f.edS1, f.edS2, f.edSum}) {
        atLeast(e, "height", e->height(), e->sizeHint().height() - 2);
        // The smallest 32-bit int, whose sign makes it longer than the largest.
        atLeast(e, "width", e->width(),
                e->fontMetrics().horizontalAdvance(QStringLiteral("-2147483648")));
    }
    atLeast(f.Panel1, "width", f.Panel1->width(),
            f.Panel1->fontMetrics().horizontalAdvance(f.Panel1->Caption()) + 4);
    atLeast(f.Panel1, "height", f.Panel1->height(), f.Panel1->fontMetrics().height() + 4);
    return faults;
}
