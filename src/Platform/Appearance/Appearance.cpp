/*
 * Decides whether the interface is dark and whether motion is reduced. Values come from the
 * environment or the force methods, the desktop portal's settings and the Qt palette; refresh()
 * weighs them all afresh, and whatever changes one of them calls it. Portal values are cached in
 * one map, first filled by an asynchronous ReadAll and then kept up to date by a signal.
 */
#include "Platform/Appearance/Appearance.h"

#include "Support/ProcessInstance.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QGuiApplication>
#include <QPalette>

#include <xcb/xcb.h>

namespace {

constexpr auto portalService = "org.freedesktop.portal.Desktop";
constexpr auto portalPath = "/org/freedesktop/portal/desktop";
constexpr auto portalInterface = "org.freedesktop.portal.Settings";

// xcb hands over replies allocated with malloc, so they need free() rather than delete. A null
// reply is fine, because unique_ptr then frees nothing.
template <typename Reply>
auto owned(Reply* reply) {
    return std::unique_ptr<Reply, decltype(&std::free)>(reply, &std::free);
}

// Compares the window with its text: a lightness of 30 under text of 220 is dark. Equal values
// count as light.
bool isPaletteDark() {
    const QPalette palette = QGuiApplication::palette();
    return palette.window().color().lightness() < palette.windowText().color().lightness();
}

} // namespace

Appearance::Appearance() {
    const QString forced = qEnvironmentVariable("VELMORA_APPEARANCE");
    // Other values, or none, leave the scheme to the desktop.
    if (forced == "light" || forced == "dark")
        m_forcedScheme = forced == "dark" ? ColorScheme::dark : ColorScheme::light;
    // The replacement for this signal is a filter on every event of the process.
    connect(qGuiApp, SIGNAL(paletteChanged(QPalette)), this, SLOT(refresh()));
    watchPortal();
    // The portal has not answered yet, so this first pass relies on the palette unless a scheme is
    // forced. The answer triggers another.
    refresh();
}

Appearance& Appearance::shared() {
    static auto& instance = makeProcessInstance<Appearance>();
    return instance;
}

// An empty value lifts the override and returns the choice to the desktop.
void Appearance::forceScheme(std::optional<ColorScheme> scheme) {
    m_forcedScheme = scheme;
    refresh();
}

void Appearance::forceReducedMotion(std::optional<bool> reduced) {
    m_forcedReducedMotion = reduced;
    refresh();
}

bool Appearance::hasCompositor() {
    // Asked by name, since the offscreen platform also offers the X11 interface, with no connection behind it.
    if (QGuiApplication::platformName() != "xcb")
        return QGuiApplication::platformName().startsWith("wayland");
    xcb_connection_t* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    // By X11 convention, a compositing manager owns this selection for screen 0, so an owner means
    // that one is running.
    const QByteArray name = "_NET_WM_CM_S0";
    const auto atom = owned(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, name.size(), name.constData()), nullptr));
    // A null reply means that the request failed, which counts as no compositor.
    if (!atom)
        return false;
    const auto selection =
        owned(xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr));
    return selection && selection->owner != XCB_NONE;
}

void Appearance::watchPortal() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus the palette and the forced values still work.
    if (!bus.isConnected())
        return;
    qRegisterMetaType<QDBusVariant>(); // The slot is matched by the names of its parameter types.
    // Subscribed before ReadAll is sent, so that a change during the wait is not missed.
    bus.connect(portalService, portalPath, portalInterface, "SettingChanged", this,
                SLOT(portalSettingChanged(QString, QString, QDBusVariant)));

    auto readAll = QDBusMessage::createMethodCall(portalService, portalPath, portalInterface, "ReadAll");
    readAll << QStringList{"org.freedesktop.appearance", "org.gnome.desktop.interface"};
    auto* call = new QDBusPendingCallWatcher(bus.asyncCall(readAll), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, call] {
        call->deleteLater();
        // An error reply, or one of another shape, has a different signature. It is dropped here,
        // before the cast and before constFirst() could meet an empty list.
        if (call->reply().signature() != "a{sa{sv}}")
            return;
        const auto groups = qdbus_cast<QMap<QString, QVariantMap>>(call->reply().arguments().constFirst());
        for (const auto& [group, settings] : groups.asKeyValueRange()) {
            // Group and key are joined into one flat key, such as
            // "org.freedesktop.appearance/color-scheme", the form that refresh() looks up.
            for (const auto& [key, value] : settings.asKeyValueRange())
                m_portalSettings[group + '/' + key] = value;
        }
        refresh();
    });
}

void Appearance::portalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
    m_portalSettings[group + '/' + key] = value.variant();
    refresh();
}

void Appearance::refresh() {
    enum { noPreference, prefersDark };
    // A missing setting reads as 0, the same as no preference, and so falls back to the palette. A
    // value of 1 gives dark, and any other, such as 2, light.
    const uint scheme = m_portalSettings.value("org.freedesktop.appearance/color-scheme").toUInt();
    if (m_forcedScheme)
        setDark(m_forcedScheme == ColorScheme::dark);
    else
        setDark(scheme == noPreference ? isPaletteDark() : scheme == prefersDark);

    // A forced value wins, even a forced false. Otherwise either setting is enough: reduced-motion
    // at 1, or GNOME's animations switched off. The default of true keeps a desktop without the
    // GNOME key from counting as reduced.
    setReducesMotion(m_forcedReducedMotion.value_or(
        m_portalSettings.value("org.freedesktop.appearance/reduced-motion").toUInt() == 1 ||
        !m_portalSettings.value("org.gnome.desktop.interface/enable-animations", true).toBool()));
}
