// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screenarea.h"

// Built without the X11 client library: nothing is known of the window manager's frame, and
// the window manager places the window itself.
Plat::TX11FrameAnswer Plat::x11FrameBeforeMapping(const QWindow *)
{
    return {};
}

std::optional<QMargins> Plat::x11StatedFrame(const QWindow *)
{
    return std::nullopt;
}
