// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screenarea.h"

// Built without the X11 client library: the frame is assumed until it is known.
std::optional<QMargins> Plat::x11FrameExtents(const QWindow *)
{
    return std::nullopt;
}
