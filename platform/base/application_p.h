// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The application object's inner part: how the layer's controls run an event handler on
// the toolkit's behalf, so that no exception travels through the toolkit's own code.
//
// This file is not part of the component layer's API: only the layer's own sources
// include it, and it changes whenever they need it to.

#include <exception>

namespace Plat
{

// Shows an exception that escaped an event handler, as the application shows every such
// exception, and lets the program go on. Without the application object the message goes
// to the log.
void reportHandlerException(std::exception_ptr e);

// Runs an event handler on behalf of the toolkit (a signal, a mouse or paint event). The
// toolkit's own code is not built to pass exceptions on, so none may travel through it:
// whatever the handler throws is reported here, where the toolkit called in.
template <class F> void callFromToolkit(F &&handler) noexcept
{
    try {
        handler();
    } catch (...) {
        reportHandlerException(std::current_exception());
    }
}

} // namespace Plat
