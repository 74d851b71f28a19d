// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later
// Work per user-visible action, timed with Google Benchmark on the offscreen platform.

#include "UAdd.h"
#include "UBitPanel.h"
#include "support/adderwindow.h"
#include "support/changecounter.h"
#include "support/factories.h"
#include "textnum.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace
{

constexpr int kRegisterValues = 256;

// The adder window on screen, with everything it has to paint painted.
std::unique_ptr<TfrmAdd> makeShownForm()
{
    auto form = makeWindow();
    if (!form)
        qFatal("the adder window was not exposed");
    QCoreApplication::processEvents();
    return form;
}

void BM_PanelValueWrite(benchmark::State &state)
{
    auto panel = makePanel();
    int v = 0;
    for (auto _ : state) {
        panel->SetValue(v);
        v = (v + 37) & (kRegisterValues - 1);
    }
}
BENCHMARK(BM_PanelValueWrite);

void BM_PanelValueRead(benchmark::State &state)
{
    auto panel = makePanel();
    panel->SetValue(0xA5);
    for (auto _ : state)
        benchmark::DoNotOptimize(panel->Value());
}
BENCHMARK(BM_PanelValueRead);

// One SetBit that changes the bit, with its OnChange reaching a counting handler.
void BM_PanelSetBitNotify(benchmark::State &state)
{
    auto panel = makePanel();
    ChangeCounter counter;
    counter.keepSenders = false;
    panel->SetOnChange(counter.event());
    bool on = true;
    int bit = 0;
    for (auto _ : state) {
        panel->SetBit(bit, on);
        bit = (bit + 1) & 7;
        if (bit == 0)
            on = !on;
    }
    if (counter.calls != int(state.iterations()))
        state.SkipWithError("OnChange did not fire once per SetBit");
}
BENCHMARK(BM_PanelSetBitNotify);

// One click of "Einzelschritt" and the repaint it causes. After the ninth step the
// addition is set back, outside the timed region.
void BM_SingleStepWithRepaint(benchmark::State &state)
{
    auto form = makeShownForm();
    form->edS1->SetText(QStringLiteral("173"));
    form->edS2->SetText(QStringLiteral("99"));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        form->btnSingleStepClick(form->btnSingleStep);
        QCoreApplication::processEvents();
        if (form->curBit() >= TfrmAdd::kSteps) {
            state.PauseTiming();
            if (form->edSum->Text() != QStringLiteral("272"))
                state.SkipWithError("173 + 99 did not give 272");
            form->edS12Change(form->edS1);
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_SingleStepWithRepaint);

// All 65536 additions of two 8-bit numbers, each entered through the number fields and
// run to the end through the registers; one iteration is all of them. The window is on
// screen and repaints once per iteration.
void BM_AllAdditions(benchmark::State &state)
{
    auto form = makeShownForm();
    for (auto _ : state) {
        int wrong = 0;
        for (int a = 0; a < kRegisterValues; ++a) {
            form->edS1->SetText(Plat::intToStr(a));
            for (int b = 0; b < kRegisterValues; ++b) {
                form->edS2->SetText(Plat::intToStr(b));
                form->btnAddClick(form->btnAdd);
                if (form->bpS->Value() != a + b)
                    ++wrong;
            }
        }
        QCoreApplication::processEvents();
        if (wrong)
            state.SkipWithError("an addition gave a wrong sum");
    }
    state.counters["additions/s"] = benchmark::Counter(
        double(kRegisterValues * kRegisterValues), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_AllAdditions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
