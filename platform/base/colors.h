// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The fixed colours of the component layer, each once, as the exact value drawn: those a
// layout names by TColor (clRed, clGreen, clSilver, clWhite), which Plat::toQColor gives,
// and black. A grid draws its lines in silver; the bit panel its set bits in red, its clear
// bits in green, and the digits of its "Ziffern" view in black on red and white on green.

#include <QColor>

namespace Plat
{

inline constexpr QColor kRed(255, 0, 0);
inline constexpr QColor kGreen(0, 128, 0);
inline constexpr QColor kSilver(192, 192, 192);
inline constexpr QColor kWhite(255, 255, 255);
inline constexpr QColor kBlack(0, 0, 0);

} // namespace Plat
