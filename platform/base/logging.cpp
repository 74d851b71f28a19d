// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "logging.h"

// Debug messages (how the window is fitted to its screen and placed) are off unless asked
// for with QT_LOGGING_RULES="plussieren.debug=true"; warnings and the rest are on.
Q_LOGGING_CATEGORY(lcPlussieren, "plussieren", QtInfoMsg)
