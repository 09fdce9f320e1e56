// The main window handled as a window manager handles it: moved, and closed
// by its close button.
#include "Journey.h"

#include <xcb/xcb.h>

#include <cstring>
#include <memory>

namespace {
// Waits for the server's reply, which xcb allocates with malloc, hence the free deleter. A failed
// request gives XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t *x, const char *name)
{
    // The 0 is only_if_exists turned off: a name no client has used yet is created instead of
    // coming back as none.
    const xcb_intern_atom_cookie_t asked = xcb_intern_atom(x, 0, uint16_t(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(xcb_intern_atom_reply(x, asked, nullptr),
                                                                           &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}
} // namespace

QString Journey::mainWindowId() const
{
    // The title must match exactly, and the first match wins; no match gives an empty id.
    for (const auto &[window, name] : windows()) {
        if (name == windowTitle())
            return window;
    }
    return {};
}

bool Journey::moveWindow(const QPoint &to)
{
    const QString id = mainWindowId();
    if (id.isEmpty())
        return fail(QStringLiteral("no window “%1” shows to move").arg(windowTitle()));
    if (!desktop.xdo({QStringLiteral("windowmove"), id, QString::number(to.x()), QString::number(to.y())}))
        return fail(QStringLiteral("xdotool could not move the window"));
    // Polls until the top left corner is exactly `to`, since xdotool only asks for the move.
    return waitFor(QStringLiteral("the window at %1,%2").arg(to.x()).arg(to.y()), [&](const AtspiTree &) {
        const QRect now = windowExtents();
        saw(QStringLiteral("at %1,%2").arg(now.x()).arg(now.y()));
        return now.topLeft() == to;
    });
}

bool Journey::closeWindow()
{
    const QString id = mainWindowId();
    bool number = false;
    // The id is decimal text; an empty one fails to parse too, so `number` also covers a window
    // that isn't there.
    const xcb_window_t window = id.toUInt(&number);
    if (!number)
        return fail(QStringLiteral("no window “%1” shows to close").arg(windowTitle()));
    const QByteArray display = desktop.display().toLocal8Bit();
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> x(xcb_connect(display.constData(), nullptr),
                                                                         &xcb_disconnect);
    // xcb_connect returns an object even on failure, so the error is asked for here rather than
    // testing for null.
    if (xcb_connection_has_error(x.get()))
        return fail(QStringLiteral("no X connection to %1").arg(desktop.display()));
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(x.get(), "WM_PROTOCOLS");
    event.data.data32[0] = atom(x.get(), "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    xcb_send_event(x.get(), 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    // xcb buffers requests; unflushed, the message could stay here throughout the wait below.
    xcb_flush(x.get());
    return waitFor(QStringLiteral("the window to close"), [&](const AtspiTree &) { return mainWindowId().isEmpty(); });
}
