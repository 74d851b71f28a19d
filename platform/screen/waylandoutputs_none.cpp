// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screenarea.h"

// Built without the Wayland client library: the toolkit's own idea of the screen stands.
QList<Plat::TWaylandOutput> Plat::waylandOutputs()
{
    return {};
}
