// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The adder window on screen, as the window tests and the benchmarks start from it:
//
//   auto f = makeWindow();
//   QVERIFY(f);

#include <memory>

class TfrmAdd;

// A new adder window, shown and exposed as showWindow (support/window.h) shows a window;
// null when it was not exposed.
std::unique_ptr<TfrmAdd> makeWindow();
