// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "factories.h"

#include "UBitPanel.h"

// Builds registers with or without a host.
std::unique_ptr<TBitPanel> makePanel(int bits)
{
    auto p = std::make_unique<TBitPanel>(nullptr);
    p->SetBitCount(bits);
    return p;
}

PlacedPanel placePanel(int bits, bool color)
{
    PlacedPanel p{std::make_unique<QWidget>(), nullptr};
    p.host->resize(600, 200);
    p.panel = new TBitPanel(p.host.get());
    // Placed before the bit count and colour are set, so both setters act on a register already
    // laid out, unlike in makePanel.
    p.panel->placeIn(p.host.get());
    p.panel->move(10, 10);
    p.panel->SetBitCount(bits);
    p.panel->SetUseColor(color);
    return p;
}
