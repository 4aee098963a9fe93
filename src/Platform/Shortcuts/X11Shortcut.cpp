/*
 * Grabs one key chord on the root window over an X connection of its own, and turns the key events
 * into pressed and released. A socket notifier starts the reading of events, and calls that wait
 * for a reply schedule a further read. The held chord is kept as a key code and modifiers, where
 * key code 0 means that nothing is held. A new grab gives up the old chord first, even if the new
 * one then fails.
 */
#include "Platform/Shortcuts/X11Shortcut.h"

#include <QSocketNotifier>

#include <xcb/xcb_keysyms.h>
#include <xkbcommon/xkbcommon.h>

// The header names a field `explicit`.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wkeyword-macro"
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#pragma clang diagnostic pop

#include <cstdlib>

namespace {

// Replies, errors and events from xcb are allocated with malloc and belong to the caller. A call
// whose result is ignored simply frees the reply.
template <typename T>
auto owned(T* reply) {
    return std::unique_ptr<T, decltype(&std::free)>(reply, std::free);
}

constexpr std::array<std::pair<Qt::KeyboardModifier, quint16>, 4> modifierMasks{{
    {Qt::ShiftModifier, XCB_MOD_MASK_SHIFT},
    {Qt::ControlModifier, XCB_MOD_MASK_CONTROL},
    {Qt::AltModifier, XCB_MOD_MASK_1},
    {Qt::MetaModifier, XCB_MOD_MASK_4},
}};

/// Caps Lock and Num Lock count as modifiers, so each of their states needs a grab.
constexpr std::array<quint16, 4> lockMasks{0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

// Control with Alt gives 4 | 8 = 12.
quint16 maskOf(Qt::KeyboardModifiers modifiers) {
    quint16 mask = 0;
    for (const auto& [modifier, bit] : modifierMasks)
        mask |= modifiers.testFlag(modifier) ? bit : 0;
    return mask;
}

// Bits outside the table are dropped: 20, which is Control with Num Lock, gives Control alone.
Qt::KeyboardModifiers modifiersOf(quint16 mask) {
    Qt::KeyboardModifiers modifiers;
    for (const auto& [modifier, bit] : modifierMasks)
        modifiers.setFlag(modifier, (mask & bit) != 0);
    return modifiers;
}

class X11Shortcut : public GlobalShortcut {
public:
    // xcb_connect returns an object even when it fails, so the error is asked for separately and
    // the destructor can disconnect in either case.
    X11Shortcut() : m_connection(xcb_connect(nullptr, nullptr)) {
        if (!isConnected())
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        reportRepeatsAsPresses();
        m_notifier.setSocket(xcb_get_file_descriptor(m_connection));
        m_notifier.setEnabled(true);
        connect(&m_notifier, &QSocketNotifier::activated, this, &X11Shortcut::readEvents);
    }

    ~X11Shortcut() override {
        // Disconnecting closes the descriptor that the notifier watches, so the notifier stops
        // first.
        m_notifier.setEnabled(false);
        xcb_disconnect(m_connection);
    }

    QCoro::Task<Result<>> grab(KeyChord chord) override {
        if (!isConnected())
            co_return fail(Failure::unavailable("This desktop offers no global shortcuts."));
        ungrab();
        m_keyCode = keyCodeOf(chord);
        m_modifiers = chord.modifiers;
        // For Control the four masks are 4, 6, 20 and 22. If one is refused, ungrab also gives
        // back those already taken.
        for (const quint16 locks : lockMasks) {
            const auto request = xcb_grab_key_checked(m_connection, false, m_root, maskOf(m_modifiers) | locks,
                                                      m_keyCode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            if (const auto error = owned(xcb_request_check(m_connection, request))) {
                ungrab();
                co_return fail(QString("RegisterEventHotKey failed (%1) — shortcut may be taken by another app")
                                   .arg(int{error->error_code}));
            }
        }
        readEventsSoon();
        co_return {};
    }

    void ungrab() override {
        // Clearing the code first makes a second call do nothing.
        if (const xcb_keycode_t key = std::exchange(m_keyCode, 0)) {
            // While the key is down its grab is active and holds the whole keyboard; removing the
            // key grab alone would not end that.
            xcb_ungrab_keyboard(m_connection, XCB_CURRENT_TIME);
            // The mask for any modifiers removes all four grabs at once, and the check waits until
            // the server has done so.
            owned(xcb_request_check(m_connection, xcb_ungrab_key_checked(m_connection, key, m_root, XCB_MOD_MASK_ANY)));
        }
    }

    std::optional<Qt::KeyboardModifiers> heldModifiers() const override {
        // The reply about the pointer also carries the state of the modifiers; its button and lock
        // bits are dropped.
        const auto reply =
            owned(xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr));
        readEventsSoon();
        return reply ? std::optional(modifiersOf(reply->mask)) : std::nullopt;
    }

private:
    bool isConnected() const { return xcb_connection_has_error(m_connection) == 0; }

    /// Otherwise a held key arrives as pairs of release and press.
    void reportRepeatsAsPresses() {
        constexpr quint32 flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
        // The server accepts XKB requests only after the extension has been set up on this
        // connection.
        owned(xcb_xkb_use_extension_reply(m_connection, xcb_xkb_use_extension(m_connection, 1, 0), nullptr));
        const auto request = xcb_xkb_per_client_flags(m_connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0);
        owned(xcb_xkb_per_client_flags_reply(m_connection, request, nullptr));
    }

    xcb_keycode_t keyCodeOf(const KeyChord& chord) const {
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(m_connection);
        const auto codes =
            owned(xcb_key_symbols_get_keycode(symbols, xkb_keysym_from_name(chord.keysym, XKB_KEYSYM_NO_FLAGS)));
        xcb_key_symbols_free(symbols);
        // Several keys may carry the symbol; the first is taken. The list ends with XCB_NO_SYMBOL,
        // so that value in first place means there is none, and the scan code is used.
        return codes && *codes != XCB_NO_SYMBOL ? *codes : static_cast<xcb_keycode_t>(chord.scanCode);
    }

    /// Waiting for a reply can queue events, of which the socket then says nothing.
    void readEventsSoon() const { QTimer::singleShot(0, const_cast<X11Shortcut*>(this), &X11Shortcut::readEvents); }

    void readEvents() {
        while (const auto event = owned(xcb_poll_for_event(m_connection))) {
            // The high bit marks events sent by another client, so 0x82 is read as 2, a key press.
            const int type = event->response_type & ~0x80;
            const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event.get());
            // A press needs the exact modifiers, but a release does not: the user may let go of
            // Control before the key, and the release must still be reported.
            if (type == XCB_KEY_PRESS && key->detail == m_keyCode && modifiersOf(key->state) == m_modifiers)
                Q_EMIT pressed();
            else if (type == XCB_KEY_RELEASE && key->detail == m_keyCode)
                Q_EMIT released();
        }
        // The descriptor of a broken connection could stay readable and wake the event loop
        // without end.
        m_notifier.setEnabled(isConnected());
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = XCB_NONE;
    xcb_keycode_t m_keyCode = 0;
    Qt::KeyboardModifiers m_modifiers;
    QSocketNotifier m_notifier{QSocketNotifier::Read};
};

} // namespace

std::unique_ptr<GlobalShortcut> makeX11Shortcut() {
    return std::make_unique<X11Shortcut>();
}
