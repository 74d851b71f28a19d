#include "screenarea.h"

// Built without the Wayland client library: the toolkit's own idea of the screen stands.
QList<Plat::TWaylandOutput> Plat::waylandOutputs()
{
    return {};
}
