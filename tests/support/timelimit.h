// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Time limits in the tests are set for a normal build. The sanitizers make the same work
// several times slower, so there the limits stretch; they still catch a hang or a
// quadratic slowdown.

#ifdef PLUS_SANITIZED_BUILD
constexpr int kTimeLimitScale = 10;
#else
constexpr int kTimeLimitScale = 1;
#endif

// A limit of ms milliseconds in this build.
constexpr int timeLimitMs(int ms)
{
    return ms * kTimeLimitScale;
}
