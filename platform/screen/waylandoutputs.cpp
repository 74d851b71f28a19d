// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screenarea.h"

#include <wayland-client.h>

// The program's own short connection to the compositor: it binds every output, reads what
// the compositor sends about it (its place, current mode and scale) and closes again. The
// toolkit's connection stays untouched.
namespace
{

struct TBoundOutput {
    wl_output *proxy = nullptr;
    Plat::TWaylandOutput state;
};

void outputGeometry(void *data, wl_output *, int32_t x, int32_t y, int32_t, int32_t, int32_t,
                    const char *, const char *, int32_t)
{
    static_cast<TBoundOutput *>(data)->state.mode.moveTopLeft(QPoint(x, y));
}

void outputMode(void *data, wl_output *, uint32_t flags, int32_t width, int32_t height, int32_t)
{
    if (flags & WL_OUTPUT_MODE_CURRENT)
        static_cast<TBoundOutput *>(data)->state.mode.setSize(QSize(width, height));
}

void outputDone(void *, wl_output *) {}

void outputScale(void *data, wl_output *, int32_t factor)
{
    static_cast<TBoundOutput *>(data)->state.scale = factor;
}

void outputName(void *, wl_output *, const char *) {}
void outputDescription(void *, wl_output *, const char *) {}

const wl_output_listener kOutputListener = {outputGeometry, outputMode, outputDone,
                                            outputScale,    outputName, outputDescription};

void registryGlobal(void *data, wl_registry *registry, uint32_t name, const char *interface,
                    uint32_t version)
{
    if (qstrcmp(interface, wl_output_interface.name) != 0)
        return;
    auto *outputs = static_cast<QList<TBoundOutput *> *>(data);
    auto *output = new TBoundOutput;
    // Version 2 brings the scale and the end of each output's description.
    output->proxy = static_cast<wl_output *>(
        wl_registry_bind(registry, name, &wl_output_interface, std::min(version, 2u)));
    wl_output_add_listener(output->proxy, &kOutputListener, output);
    outputs->append(output);
}

void registryGlobalRemove(void *, wl_registry *, uint32_t) {}

const wl_registry_listener kRegistryListener = {registryGlobal, registryGlobalRemove};

} // namespace

QList<Plat::TWaylandOutput> Plat::waylandOutputs()
{
    QList<TWaylandOutput> result;
    wl_display *display = wl_display_connect(nullptr);
    if (!display)
        return result;
    QList<TBoundOutput *> outputs;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &outputs);
    // The first round trip announces the outputs, the second their descriptions.
    if (wl_display_roundtrip(display) >= 0 && wl_display_roundtrip(display) >= 0)
        for (const TBoundOutput *output : std::as_const(outputs))
            result.append(output->state);
    for (TBoundOutput *output : std::as_const(outputs)) {
        wl_output_destroy(output->proxy);
        delete output;
    }
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return result;
}
