#include "adderwindow.h"

#include "UAdd.h"
#include "window.h"

std::unique_ptr<TfrmAdd> makeWindow()
{
    auto f = std::make_unique<TfrmAdd>(nullptr);
    if (!showWindow(f.get()))
        return nullptr;
    return f;
}
