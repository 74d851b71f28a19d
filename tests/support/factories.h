// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Fresh registers for each test case: one on its own, and one placed on a host as on a
// form.

#include <QWidget>
#include <memory>

class TBitPanel;

// A register of `bits` bits with no parent, so it has never been laid out.
std::unique_ptr<TBitPanel> makePanel(int bits = 8);

// A register placed at (10, 10) on a 600 x 200 host widget, as it is on a form; placing
// it lays it out. The host owns the panel.
struct PlacedPanel {
    std::unique_ptr<QWidget> host;
    TBitPanel *panel = nullptr;
};
PlacedPanel placePanel(int bits, bool color = true);
