// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later
// The program, started by the same function as adder/main.cpp starts it, plus a probe that
// reports the first completed paint of its window and then ends the program, which then
// reports its peak memory.

#include "UAdd.h"
#include "probe.h"
#include "startup.h"

int main(int argc, char **argv)
{
    const int rc = programMain(argc, argv, [](TfrmAdd &window) { new FirstPaintProbe(&window); });
    printPeakMemory();
    return rc;
}
