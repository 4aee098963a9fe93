/*
 * Plays the desktop's settings portal on the session bus and checks how Appearance follows it, the
 * environment variable and, without a portal, the application's palette. Answers and signals
 * travel over D-Bus, so the tests wait for a state instead of reading it at once.
 */
#include "Platform/Appearance/Appearance.h"
#include "TestSupport/Testing.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QPalette>

namespace {

/// A settings portal that prefers dark and has animations off.
class StandInPortal : public QDBusVirtualObject {
public:
    using Groups = QMap<QString, QVariantMap>;

    // QtDBus can marshal the nested map only once its type is registered. The object goes up
    // before the service name, so whoever sees the name finds something that answers.
    StandInPortal() {
        qDBusRegisterMetaType<Groups>();
        EXPECT_TRUE(m_bus.registerVirtualObject(path, this));
        EXPECT_TRUE(m_bus.registerService("org.freedesktop.portal.Desktop"));
    }
    // A named connection outlives this object, so the name is given up by hand; otherwise the next
    // test would still find a portal.
    ~StandInPortal() override { m_bus.unregisterService("org.freedesktop.portal.Desktop"); }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& call, const QDBusConnection& bus) override {
        const Groups groups{{"org.freedesktop.appearance", {{"color-scheme", 1U}}},
                            {"org.gnome.desktop.interface", {{"enable-animations", false}}}};
        return bus.send(call.createReply(QVariant::fromValue(groups)));
    }

    void preferLight() {
        m_bus.send(QDBusMessage::createSignal(path, "org.freedesktop.portal.Settings", "SettingChanged")
                   << "org.freedesktop.appearance" << "color-scheme" << QVariant::fromValue(QDBusVariant(2U)));
    }

private:
    static constexpr auto path = "/org/freedesktop/portal/desktop";
    QDBusConnection m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "portal");
};

} // namespace

TEST(Appearance, FollowsThePortalUnlessForced) {
    StandInPortal portal;
    const ScopedEnvironment unforced("VELMORA_APPEARANCE", std::nullopt);
    Appearance following;
    // Set after `following` was built, so it governs `forced` alone.
    const ScopedEnvironment dark("VELMORA_APPEARANCE", "dark");
    Appearance forced;
    // Forcing covers the colours only: `forced` still takes reduced motion from the portal.
    ASSERT_TRUE(waitUntil([&] { return following.isDark() && following.reducesMotion() && forced.reducesMotion(); }));

    portal.preferLight();
    EXPECT_TRUE(waitUntil([&] { return !following.isDark(); }));
    EXPECT_TRUE(forced.isDark());
}

TEST(Appearance, FollowsThePaletteWithoutAPortal) {
    const ScopedEnvironment unforced("VELMORA_APPEARANCE", std::nullopt);
    Appearance appearance;
    QGuiApplication::setPalette(QPalette(QColor(30, 30, 30)));
    EXPECT_TRUE(waitUntil([&] { return appearance.isDark(); }));
    QGuiApplication::setPalette(QPalette(QColor(240, 240, 240)));
    EXPECT_TRUE(waitUntil([&] { return !appearance.isDark(); }));
}
