// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "UAdd.h"

#include "UBitPanel.h"
#include "button.h"
#include "edit.h"
#include "formstream.h"
#include "label.h"
#include "panel.h"
#include "progressbar.h"
#include "textnum.h"

#include <QAction>

TfrmAdd::TfrmAdd(QWidget *AOwner) : TForm(AOwner)
{
    Plat::registerPlatformClasses();
    TClassRegistry::registerClass<TBitPanel>();
    initFromLayout(QStringLiteral(":/adder/UAdd.lyt"));
    m_panelFont = bp1->font();
    m_designedPitch = TBitPanel::columnWidth(bp1->font()) + 1;
    nameForScreenReaders();
    addContextMenuEntries();
}

// One entry serves all four registers, so the view is switched for all at once, from
// whichever register's menu.
void TfrmAdd::addContextMenuEntries()
{
    m_digitViewAction = new QAction(QStringLiteral("&Ziffern"), this);
    m_digitViewAction->setCheckable(true);
    m_digitViewAction->setToolTip(QStringLiteral("Zeigt in jeder Bitzelle ihre Ziffer"));
    connect(m_digitViewAction, &QAction::toggled, this, [this](bool on) {
        for (TBitPanel *bp : {bp1, bp2, bpC, bpS})
            bp->setDigitView(on);
    });
    connect(m_digitViewAction, &QAction::triggered, this, &TfrmAdd::digitViewChosen);
    for (TBitPanel *bp : {bp1, bp2, bpC, bpS})
        bp->addAction(m_digitViewAction);

    // The zoom, for a projector: the toolkit's standard keys, and Ctrl+= and Ctrl+0 as on
    // keyboards where "+" needs Shift. The keys act anywhere in the window; the registers'
    // grids leave keys with Ctrl to the window.
    const auto zoomAction = [this](const char *text, const char *tip,
                                   const QList<QKeySequence> &keys, bool (TForm::*step)()) {
        auto *action = new QAction(QString::fromUtf8(text), this);
        action->setToolTip(QString::fromUtf8(tip));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, step] {
            if ((this->*step)())
                emit zoomChosen(wantedZoom());
        });
        addAction(action);
        return action;
    };
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    m_zoomInAction =
        zoomAction("Ver&größern", "Zeigt das ganze Fenster größer",
                   {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                   &TForm::zoomIn);
    m_zoomOutAction = zoomAction("Ver&kleinern",
                                 "Zeigt das ganze Fenster kleiner, höchstens bis zur Originalgröße",
                                 {QKeySequence(QKeySequence::ZoomOut)}, &TForm::zoomOut);
    m_zoomResetAction =
        zoomAction("&Originalgröße", "Zeigt das Fenster wieder in seiner ursprünglichen Größe",
                   {QKeySequence(Qt::CTRL | Qt::Key_0)}, &TForm::zoomReset);
    for (TBitPanel *bp : {bp1, bp2, bpC, bpS})
        bp->addActions({separator, m_zoomInAction, m_zoomOutAction, m_zoomResetAction});
}

bool TfrmAdd::digitView() const
{
    return m_digitViewAction->isChecked();
}

void TfrmAdd::setDigitView(bool on)
{
    m_digitViewAction->setChecked(on);
}

// Names that a screen reader announces; the row labels stand beside the controls, not
// attached to them, so each control is named after its row.
void TfrmAdd::nameForScreenReaders()
{
    edS1->setAccessibleName(QStringLiteral("Summand 1"));
    edS2->setAccessibleName(QStringLiteral("Summand 2"));
    edSum->setAccessibleName(QStringLiteral("Summe"));
    bp1->setAccessibleName(QStringLiteral("Summand 1, binär"));
    bp2->setAccessibleName(QStringLiteral("Summand 2, binär"));
    bpC->setAccessibleName(QString::fromUtf8("Übertrag, binär"));
    bpS->setAccessibleName(QStringLiteral("Summe, binär"));
    for (TBitPanel *bp : {bp1, bp2, bpC, bpS})
        bp->grid()->setAccessibleName(bp->accessibleName());
    progBar->setAccessibleName(QStringLiteral("Verbleibende Schritte"));
    progBar->setPositionText([](int position) {
        return QStringLiteral("%1 von %2 Schritten übrig").arg(position).arg(kSteps);
    });
    // The last click makes the last two steps at once (the top bit and the final carry),
    // so one step is never what is left.
    progBar->setPositionAnnouncement([](int position) {
        return position == 0 ? QStringLiteral("keine Schritte mehr")
                             : QStringLiteral("noch %1 Schritte").arg(position);
    });
    Panel1->setAccessibleName(Panel1->Caption());
}

// The layout was drawn where a register's bit column is 24 pixels wide, grid line
// included, and the 9-bit registers stand exactly one column left of the 8-bit ones.
// Here a column is as wide as " 15  " in the registers' font, plus its line. So every
// stored horizontal position and size is scaled by that column pitch over 24: the 24
// pixels between the 8- and 9-bit registers' left edges become one column pitch exactly
// (both edges lie 4 pixels past a multiple of 24, so they round alike), and bits of equal
// weight stand in one vertical line.
//
// Vertically nothing follows the font's widths: a register is two 24-pixel rows high in
// every font, and the texts keep their 13-pixel height. A vertical factor taken from the
// column pitch would move the rows apart while the registers keep their height, and the
// row labels would drift off their registers with a wide font. So the vertical factor is
// fixed, at the 5/4 that the window has with DejaVu Sans (a column of 29 + 1 pixels), the
// font it is drawn in wherever the package is installed.
//
// Drawn larger or smaller (a zoom), the registers' font is zoomed, and so is the column.
// Everything else grows or shrinks as the column did, the
// vertical factor and the registers' rows too, so the window keeps the proportions it has
// as designed. (A font's widths change in steps of a device pixel, not with the zoom
// itself.)
TScaleFactor TfrmAdd::designScale(int zoom) const
{
    // While the layout loads, the registers' font is the design's.
    const QFont designed = m_panelFont ? *m_panelFont : bp1->font();
    const int pitch = TBitPanel::columnWidth(zoomedFont(designed, zoom)) + 1;
    const int atDesign = zoom == Plat::kZoomDesigned ? pitch : m_designedPitch;
    return {pitch,   kDesignColumnPitch, kVerticalNum * pitch, kVerticalDen * atDesign, pitch,
            atDesign};
}

void TfrmAdd::SetCurBit(int N)
{
    FCurBit = N;
    progBar->SetPosition(kSteps - N);
}

void TfrmAdd::AddBit(int N)
{
    const bool a = bp1->GetBit(N);
    const bool b = bp2->GetBit(N);
    const bool c = bpC->GetBit(N);
    bpS->SetBit(N, a ^ b ^ c);
    // The carry reads the registers afresh, addends first, the carry in only when needed.
    const bool carry = (bp1->GetBit(N) && bp2->GetBit(N)) ||
                       ((bp1->GetBit(N) || bp2->GetBit(N)) && bpC->GetBit(N));
    bpC->SetBit(N + 1, carry);
}

void TfrmAdd::btnSingleStepClick(QObject *)
{
    if (FCurBit < bp1->BitCount()) {
        AddBit(FCurBit);
        SetCurBit(FCurBit + 1);
    }
    // The step that adds the top bit also moves the final carry into the sum's top bit.
    if (FCurBit == bp1->BitCount()) {
        bpS->SetBit(FCurBit, bpC->GetBit(FCurBit));
        SetCurBit(FCurBit + 1);
    }
}

void TfrmAdd::btnAddClick(QObject *)
{
    while (FCurBit < bp1->BitCount())
        btnSingleStepClick(nullptr);
}

void TfrmAdd::FormCreate(QObject *)
{
    edS1->SetText(QStringLiteral("0"));
    edS2->SetText(QStringLiteral("0"));
    edSum->SetText(QStringLiteral("0"));
}

void TfrmAdd::edS12Change(QObject *)
{
    try {
        bp1->SetValue(Plat::strToInt(edS1->Text()));
        bp2->SetValue(Plat::strToInt(edS2->Text()));
    } catch (const EConvertError &) {
        // A field that does not hold a number leaves its register as it is, and so does
        // the other field after it. Nothing else is expected here; anything else reaches
        // the application's report of errors in event handlers.
    }
    bpC->SetValue(0);
    bpS->SetValue(0);
    SetCurBit(0);
}

void TfrmAdd::bp1Change(QObject *)
{
    edS1->SetText(Plat::intToStr(bp1->Value()));
}
void TfrmAdd::bp2Change(QObject *)
{
    edS2->SetText(Plat::intToStr(bp2->Value()));
}
void TfrmAdd::bpSChange(QObject *)
{
    edSum->SetText(Plat::intToStr(bpS->Value()));
}

void TfrmAdd::btnCloseClick(QObject *)
{
    close();
}
