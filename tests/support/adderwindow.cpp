// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "adderwindow.h"

#include "UAdd.h"
#include "window.h"

// Builds a parentless adder window and returns it once showWindow succeeds; on failure the
// unique_ptr destroys it.
std::unique_ptr<TfrmAdd> makeWindow()
{
    auto f = std::make_unique<TfrmAdd>(nullptr);
    if (!showWindow(f.get()))
        return nullptr;
    return f;
}
