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

// What the X window manager tells of its frames. A window manager that follows the
// desktop's conventions (EWMH) names a window of its own in the root window's
// _NET_SUPPORTING_WM_CHECK, and that window names itself there too. Before it maps a
// window, one that offers _NET_REQUEST_FRAME_EXTENTS sets, when asked, the frame the window
// will get as the window's _NET_FRAME_EXTENTS (left, right, top, bottom, in device pixels);
// once it has taken the window on, it keeps that property up to date.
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

xcb_connection_t *connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

std::optional<QMargins> extentsOf(xcb_connection_t *c, xcb_window_t w, xcb_atom_t extents)
{
    const QList<quint32> v = cardinals(c, w, extents, XCB_ATOM_CARDINAL);
    if (v.size() != 4)
        return std::nullopt;
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

// Whether a window manager runs: the window the root names, naming itself. A window
// manager that has ended leaves the root's property behind, naming a window that is gone.
bool windowManagerRuns(xcb_connection_t *c, xcb_window_t root)
{
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    if (check == XCB_ATOM_NONE)
        return false;
    const QList<quint32> named = cardinals(c, root, check, XCB_ATOM_WINDOW);
    return named.size() == 1 && cardinals(c, named[0], check, XCB_ATOM_WINDOW) == named;
}

} // namespace

Plat::TX11FrameAnswer Plat::x11FrameBeforeMapping(const QWindow *window)
{
    using Kind = TX11FrameAnswer::Kind;
    xcb_connection_t *c = connection();
    if (!c || !window)
        return {};
    const auto w = xcb_window_t(window->winId());
    const xcb_window_t root = rootOf(c);
    if (!windowManagerRuns(c, root))
        return {Kind::NoWindowManager, QMargins()};
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE ||
        !cardinals(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM).contains(request))
        return {Kind::NotOffered, QMargins()};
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
    // The answer comes within milliseconds from a window manager that runs, later on a
    // machine that is very busy (mutter took more than a fifth of a second there); one that
    // is stuck costs the start a second at most.
    const QDeadlineTimer deadline(1000);
    do {
        if (const std::optional<QMargins> answer = extentsOf(c, w, extents))
            return {Kind::Told, *answer};
        QThread::msleep(2);
    } while (!deadline.hasExpired());
    return {Kind::NoAnswer, QMargins()};
}

std::optional<QMargins> Plat::x11StatedFrame(const QWindow *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window)
        return std::nullopt;
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE)
        return std::nullopt;
    return extentsOf(c, xcb_window_t(window->winId()), extents);
}
