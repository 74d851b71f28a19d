// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"

int main(int argc, char **argv)
{
    return programMain(argc, argv);
}
