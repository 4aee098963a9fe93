/*
 * Lists, activates and closes X11 windows by the EWMH conventions, under which a window manager
 * publishes its state as properties of the root window and takes requests as messages. Each call
 * opens a Display, goes on only if isOpen(), and disconnects on return. Reads wait for their
 * replies, while requests may sit in a buffer until check() makes a round trip.
 */
#include "Platform/Windows/DesktopWindows.h"
#include "Platform/Windows/FloatingWindow.h"

#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// What EWMH puts in _NET_WM_DESKTOP for a window on every workspace. describe() also assumes it
// when a window has no such property.
constexpr quint32 allWorkspaces = 0xFFFFFFFF;

/// A connection of its own for each call, so that calls need no lock and none outlives its display.
class Display {
public:
    Display() : m_connection(xcb_connect(nullptr, &m_screen)) {
        m_isOpen = !xcb_connection_has_error(m_connection) &&
                   xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(m_connection, &ewmh), nullptr);
    }
    // xcb_connect returns an object even when it fails, so the disconnect is unconditional. The
    // EWMH data is there to wipe only once the atoms have been read.
    ~Display() {
        if (m_isOpen)
            xcb_ewmh_connection_wipe(&ewmh);
        xcb_disconnect(m_connection);
    }
    Q_DISABLE_COPY_MOVE(Display)

    bool isOpen() const { return m_isOpen; }
    int screen() const { return m_screen; }
    // Needs isOpen(), since the screens are filled in together with the atoms.
    xcb_window_t root() const { return ewmh.screens[m_screen]->root; }

    QByteArray bytes(xcb_window_t window, xcb_atom_t property) const {
        // The length counts units of 4 bytes, so at most 16,384 bytes come back, which is 4,096
        // window ids.
        const auto cookie = xcb_get_property(m_connection, false, window, property, XCB_ATOM_ANY, 0, 4096);
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(m_connection, cookie, nullptr), std::free);
        // A window that has closed in the meantime gives no reply, and so reads the same as one
        // without the property.
        if (!reply)
            return {};
        return {static_cast<const char*>(xcb_get_property_value(reply.get())),
                xcb_get_property_value_length(reply.get())};
    }

    QList<quint32> numbers(xcb_window_t window, xcb_atom_t property) const {
        const QByteArray data = bytes(window, property);
        // Whole values only: 10 bytes give 2 numbers and the last 2 bytes are ignored. They are
        // copied, not cast, since the bytes need not be aligned for quint32.
        QList<quint32> values(data.size() / 4);
        if (!values.isEmpty())
            std::memcpy(values.data(), data.constData(), values.size() * sizeof(quint32));
        return values;
    }

    // The cookie goes unused; taking it as an argument makes the request go out before the round
    // trip. Waiting for the focus reply flushes the buffer, and the server has by then handled
    // what came earlier on this connection. Without it, disconnecting could discard the request.
    // Success means that the connection held, not that the window manager complied.
    Result<> check(xcb_void_cookie_t) const {
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        if (xcb_connection_has_error(m_connection))
            return fail("The window manager could not be reached.");
        return {};
    }

    xcb_ewmh_connection_t ewmh{};

private:
    // Must stay above m_connection: members are initialised in this order, and xcb_connect writes
    // the screen number here, which a later initialiser would set back to 0.
    int m_screen = 0;
    xcb_connection_t* m_connection;
    bool m_isOpen = false;
};

Failure noDisplay() {
    return Failure::unavailable("This desktop does not list its windows.");
}

/// Goes by what a window is not, since a frameless one may have a type of some desktop's own.
bool isOrdinary(const Display& display, xcb_window_t window) {
    const auto& atoms = display.ewmh;
    const QList<quint32> otherTypes{atoms._NET_WM_WINDOW_TYPE_DESKTOP, atoms._NET_WM_WINDOW_TYPE_DOCK,
                                    atoms._NET_WM_WINDOW_TYPE_TOOLBAR, atoms._NET_WM_WINDOW_TYPE_MENU,
                                    atoms._NET_WM_WINDOW_TYPE_UTILITY, atoms._NET_WM_WINDOW_TYPE_SPLASH,
                                    atoms._NET_WM_WINDOW_TYPE_TOOLTIP, atoms._NET_WM_WINDOW_TYPE_NOTIFICATION};
    // A window without a type gives an empty list and counts as ordinary. One with several types
    // is left out if any of them is listed above.
    return std::ranges::none_of(display.numbers(window, atoms._NET_WM_WINDOW_TYPE),
                                [&otherTypes](quint32 type) { return otherTypes.contains(type); });
}

DesktopWindow describe(const Display& display, xcb_window_t window, quint32 currentWorkspace) {
    const auto& atoms = display.ewmh;
    // UTF-8 by the standard; the older WM_NAME, read as Latin-1, stands in when this is empty.
    const QByteArray title = display.bytes(window, atoms._NET_WM_NAME);
    // "xterm\0XTerm\0" splits into "xterm", "XTerm" and an empty rest. Without the property,
    // value() gives empty names.
    const QByteArrayList names = display.bytes(window, XCB_ATOM_WM_CLASS).split('\0');
    const quint32 workspace = display.numbers(window, atoms._NET_WM_DESKTOP).value(0, allWorkspaces);
    const bool isMinimised = display.numbers(window, atoms._NET_WM_STATE).contains(atoms._NET_WM_STATE_HIDDEN);
    return {
        .id = window,
        .title = title.isEmpty() ? QString::fromLatin1(display.bytes(window, XCB_ATOM_WM_NAME)) : QString(title),
        .instanceName = names.value(0),
        .className = names.value(1),
        .pid = display.numbers(window, atoms._NET_WM_PID).value(0),
        .isOnScreen = !isMinimised && (workspace == currentWorkspace || workspace == allWorkspaces),
    };
}

class EwmhWindows : public DesktopWindows {
    Result<QList<DesktopWindow>> list() const override {
        const Display display;
        // Without an EWMH window manager the root window has no _NET_SUPPORTED. That is reported
        // as a failure, so that it differs from a desktop with no windows open.
        if (!display.isOpen() || display.bytes(display.root(), display.ewmh._NET_SUPPORTED).isEmpty())
            return fail(noDisplay());
        const quint32 active = display.numbers(display.root(), display.ewmh._NET_ACTIVE_WINDOW).value(0);
        const quint32 workspace = display.numbers(display.root(), display.ewmh._NET_CURRENT_DESKTOP).value(0);

        QList<DesktopWindow> windows;
        // This list runs from the bottom window to the top one, so prepending puts the frontmost
        // first: 5, 8, 9 becomes 9, 8, 5.
        for (const quint32 window : display.numbers(display.root(), display.ewmh._NET_CLIENT_LIST_STACKING)) {
            if (!isOrdinary(display, window))
                continue;
            windows.prepend(describe(display, window, workspace));
            windows.first().isActive = window == active;
        }
        return windows;
    }

    Result<> activate(quint32 id) const override {
        Display display;
        if (!display.isOpen())
            return fail(noDisplay());
        // The source type OTHER presents the request as one made for the user by a pager or
        // similar tool, not by an ordinary application.
        return display.check(xcb_ewmh_request_change_active_window(
            &display.ewmh, display.screen(), id, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, XCB_CURRENT_TIME, XCB_NONE));
    }

    Result<> close(quint32 id) const override {
        Display display;
        if (!display.isOpen())
            return fail(noDisplay());
        return display.check(xcb_ewmh_request_close_window(&display.ewmh, display.screen(), id, XCB_CURRENT_TIME,
                                                           XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER));
    }
};

} // namespace

DesktopWindows& DesktopWindows::shared() {
    static EwmhWindows instance;
    return instance;
}

void FloatingWindow::keepAtHand(quint32 id) {
    Display display;
    if (!display.isOpen())
        return;
    auto* ewmh = &display.ewmh;
    xcb_ewmh_request_change_wm_desktop(ewmh, display.screen(), id, allWorkspaces, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER);
    // One check serves both requests, as its round trip follows them on the same connection. The
    // result is dropped, so a failure stays silent.
    std::ignore = display.check(xcb_ewmh_request_change_wm_state(
        ewmh, display.screen(), id, XCB_EWMH_WM_STATE_ADD, ewmh->_NET_WM_STATE_SKIP_TASKBAR,
        ewmh->_NET_WM_STATE_SKIP_PAGER, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER));
}
