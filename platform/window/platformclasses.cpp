// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The layer's own controls, registered for layouts. This lies above both the controls and
// the form file: the form file creates components by class name and knows no control.

#include "form.h"

#include "button.h"
#include "edit.h"
#include "formstream.h"
#include "label.h"
#include "panel.h"
#include "progressbar.h"

void Plat::registerPlatformClasses()
{
    TClassRegistry::registerClass<TPanel>();
    TClassRegistry::registerClass<TLabel>();
    TClassRegistry::registerClass<TEdit>();
    TClassRegistry::registerClass<TButton>();
    TClassRegistry::registerClass<TProgressBar>();
}
