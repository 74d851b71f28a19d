#include "UAdd.h"

#include "UBitPanel.h"
#include "button.h"
#include "edit.h"
#include "label.h"
#include "panel.h"
#include "progressbar.h"
#include "textnum.h"

TfrmAdd::TfrmAdd(QWidget *AOwner) : TForm(AOwner)
{
    buildInCode();
}

void TfrmAdd::buildInCode()
{
    auto panel = [this](int bits, int left, int top) {
        auto *bp = new TBitPanel(this);
        bp->SetParent(this);
        bp->move(left, top);
        bp->SetBitCount(bits);
        bp->SetUseColor(true);
        return bp;
    };
    bp1 = panel(8, 244, 52);
    bp2 = panel(8, 244, 124);
    bpC = panel(9, 220, 216);
    bpS = panel(9, 220, 292);
    progBar = new TProgressBar(this);
    progBar->SetParent(this);
    progBar->setGeometry(268, 360, 217, 20);
    progBar->SetMin(0);
    progBar->SetMax(kSteps);
    progBar->SetPosition(kSteps);
    progBar->SetSmooth(true);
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
        bp1->SetValue(StrToInt(edS1->Text()));
        bp2->SetValue(StrToInt(edS2->Text()));
    } catch (...) {
        // A field that does not hold a number leaves its register as it is.
    }
    bpC->SetValue(0);
    bpS->SetValue(0);
    SetCurBit(0);
}

void TfrmAdd::bp1Change(QObject *) { edS1->SetText(IntToStr(bp1->Value())); }
void TfrmAdd::bp2Change(QObject *) { edS2->SetText(IntToStr(bp2->Value())); }
void TfrmAdd::bpSChange(QObject *) { edSum->SetText(IntToStr(bpS->Value())); }

void TfrmAdd::btnCloseClick(QObject *) { Close(); }
