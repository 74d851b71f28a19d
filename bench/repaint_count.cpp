// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later
// Counts paint, resize and layout-request events per widget of the adder window for one
// click of "Einzelschritt" and for one digit typed into a number field, on the offscreen
// platform. Goals: a register grid whose cells changed is painted at most once, a grid
// whose cells did not change is not painted, and nothing is resized or laid out again.
// Exits with 1 when a goal is missed.

#include "UAdd.h"
#include "UBitPanel.h"
#include "support/checks.h"
#include "support/eventcounter.h"
#include "support/eventloop.h"
#include "support/window.h"

#include <QApplication>
#include <QHash>
#include <QPushButton>
#include <QTest>
#include <cstdio>

namespace
{

QStringList gridCells(const TStringGrid *g)
{
    QStringList cells;
    for (int r = 0; r < g->RowCount(); ++r)
        for (int c = 0; c < g->ColCount(); ++c)
            cells << g->cell(c, r);
    return cells;
}

// Runs one action with fresh counts, prints what every widget received and checks the
// goals. Returns the number of goals missed.
template <class Action>
int measureAction(const char *title, TfrmAdd *form, PaintProbe &probe, EventCounter &counter,
                  Action action)
{
    const QList<TBitPanel *> panels{form->bp1, form->bp2, form->bpC, form->bpS};
    QHash<TBitPanel *, QStringList> before;
    QHash<TBitPanel *, bool> focusBefore;
    for (TBitPanel *p : panels) {
        before[p] = gridCells(p->grid());
        focusBefore[p] = p->grid()->hasFocus();
    }
    if (!probe.waitForRepaints()) {
        std::printf("== %s: the window did not repaint in time\n", title);
        return 1;
    }
    counter.reset();
    action();
    if (!probe.waitForRepaints()) {
        std::printf("== %s: the window did not repaint in time\n", title);
        return 1;
    }

    std::printf("== %s\n", title);
    std::printf("  %-28s %6s %7s %7s\n", "widget", "paints", "resizes", "layouts");
    int resizes = 0;
    for (QWidget *w : counter.watched()) {
        const EventCounts c = counter.counts(w);
        resizes += c.resize + c.layoutRequest;
        if (c.paint || c.resize || c.layoutRequest)
            std::printf("  %-28s %6d %7d %7d\n", qPrintable(describeObject(w)), c.paint, c.resize,
                        c.layoutRequest);
    }
    int missed = 0;
    for (TBitPanel *p : panels) {
        // A grid that gains or loses the focus redraws the focus frame of its current
        // cell, which is a change of what it shows as well.
        const bool changed = gridCells(p->grid()) != before[p];
        const bool focusMoved = p->grid()->hasFocus() != focusBefore[p];
        const int paints = counter.paints(p->grid());
        const bool ok = changed || focusMoved ? paints <= 1 : paints == 0;
        std::printf("  grid of %-4s cells %-9s%s painted %d time(s): %s\n",
                    qPrintable(p->objectName()), changed ? "changed," : "the same,",
                    focusMoved ? " focus moved," : "", paints, ok ? "ok" : "MISSED");
        missed += ok ? 0 : 1;
    }
    std::printf("  resizes and layout requests: %d: %s\n", resizes, resizes ? "MISSED" : "ok");
    return missed + (resizes ? 1 : 0);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TfrmAdd form(nullptr);
    if (!showWindow(&form))
        return 2;
    // What the window paints is counted once every repaint asked for until then has been
    // made; the probe is no part of the window and is not counted.
    PaintProbe probe(&form);
    form.edS1->SetText(QStringLiteral("17"));
    form.edS2->SetText(QStringLiteral("99"));
    if (!probe.waitForRepaints())
        return 2;

    EventCounter counter;
    counter.watch({&form});
    QList<QWidget *> parts = form.findChildren<QWidget *>();
    parts.removeOne(&probe);
    counter.watch(parts);
    int missed = 0;
    for (int step = 1; step <= TfrmAdd::kSteps - 1; ++step) {
        const QByteArray title = "Einzelschritt click " + QByteArray::number(step);
        missed += measureAction(title.constData(), &form, probe, counter,
                                [&] { QTest::mouseClick(form.btnSingleStep, Qt::LeftButton); });
    }
    // The addition is complete: a digit typed now changes an addend and clears carry and sum.
    form.edS1->setFocus();
    form.edS1->setCursorPosition(form.edS1->text().size());
    missed += measureAction("digit '3' typed into edS1 after a complete addition", &form, probe,
                            counter, [&] { QTest::keyClick(form.edS1, Qt::Key_3); });
    // Carry and sum are clear already: only the addend's grid may change.
    missed += measureAction("Backspace in edS1 with carry and sum clear", &form, probe, counter,
                            [&] { QTest::keyClick(form.edS1, Qt::Key_Backspace); });
    // "Plussieren" runs the whole addition in one click.
    missed += measureAction("Plussieren click", &form, probe, counter,
                            [&] { QTest::mouseClick(form.btnAdd, Qt::LeftButton); });
    std::printf("goals missed: %d\n", missed);
    return missed ? 1 : 0;
}
