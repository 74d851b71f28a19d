// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The program's own logging category, "plussieren": what the component layer and the
// window report on standard error goes through it, so that QT_LOGGING_RULES (for example
// "plussieren.warning=false") selects it apart from the toolkit's messages. Its debug
// messages are off unless asked for ("plussieren.debug=true").

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPlussieren)
