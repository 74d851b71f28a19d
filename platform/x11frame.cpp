// SPDX-FileCopyrightText: 2026 Das Plussieren-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screenarea.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

// The window manager's answer to _NET_REQUEST_FRAME_EXTENTS: before it maps a window, a
// window manager that offers the request sets the frame the window will get as the
// window's _NET_FRAME_EXTENTS (left, right, top, bottom, in device pixels).
namespace
{

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

// The property's 32-bit values, none where the window has no such property.
QList<quint32> cardinals(xcb_connection_t *c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type)
{
    QList<quint32> values;
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 1024), nullptr);
    if (reply && reply->format == 32) {
        const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply));
        values = QList<quint32>(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

} // namespace

std::optional<QMargins> Plat::x11FrameExtents(const QWindow *window)
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !window)
        return std::nullopt;
    xcb_connection_t *c = x11->connection();
    const auto w = xcb_window_t(window->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE ||
        !cardinals(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM).contains(request))
        return std::nullopt;
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = w;
    message.type = request;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(c);
    // The answer comes at once from a window manager that is running; one that is stuck
    // costs the start a fifth of a second at most, and the frame is then assumed.
    const QDeadlineTimer deadline(200);
    do {
        const QList<quint32> v = cardinals(c, w, extents, XCB_ATOM_CARDINAL);
        if (v.size() == 4)
            return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
        QThread::msleep(2);
    } while (!deadline.hasExpired());
    return std::nullopt;
}
