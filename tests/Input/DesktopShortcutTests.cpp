#include "Input/FakeShortcut.h"
#include "TestSupport/Testing.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QSet>
#include <QTimer>

namespace {

void xdotool(const QStringList& arguments) {
    ASSERT_EQ(QProcess::execute("xdotool", arguments), 0);
}

TEST(KeyGrab, GivesOnePressAndReleaseUnderAutoRepeatAndLocks) {
    Defaults defaults;
    HotKeyManager manager(defaults, GlobalShortcut::forThisDesktop());
    HoldLog log(manager);
    ASSERT_TRUE(await(manager.registerSaved()));
    for (const char* lock : {"Caps_Lock", "Num_Lock", "Caps_Lock", "Num_Lock"}) {
        const bool isFirst = log.events.isEmpty();
        log.events.clear();
        xdotool({"key", lock, "keydown", "64", "keydown", "52"});
        ASSERT_TRUE(waitUntil([&] { return !log.events.isEmpty(); }));
        runEventLoop(isFirst ? 900ms : 0ms);
        EXPECT_EQ(log.events, "P");
        xdotool({"keyup", "52", "keyup", "64"});
        ASSERT_TRUE(waitUntil([&] { return log.events == "PR"; }));
    }

    HotKeyManager rival(defaults, GlobalShortcut::forThisDesktop());
    EXPECT_FALSE(await(rival.registerSaved()));
    manager.unregister();
    EXPECT_TRUE(await(rival.registerSaved()));
}

class StandInPortal : public QDBusVirtualObject {
public:
    StandInPortal() {
        m_bus.registerVirtualObject(root, this, QDBusConnection::SubPath);
        m_bus.registerService("org.freedesktop.portal.Desktop");
    }
    ~StandInPortal() override {
        m_bus.unregisterService("org.freedesktop.portal.Desktop");
        m_bus.unregisterObject(root, QDBusConnection::UnregisterTree);
    }

    void send(const QString& signal) {
        m_bus.send(QDBusMessage::createSignal(root, "org.freedesktop.portal.GlobalShortcuts", signal)
                   << QVariant::fromValue(QDBusObjectPath(session)) << "talk" << quint64{0} << QVariantMap());
    }

    /// As when the user picks other keys in the desktop's settings.
    void rebind(const QString& description) {
        const Shortcuts shortcuts{{"talk", {{"trigger_description", description}}}};
        m_bus.send(QDBusMessage::createSignal(root, "org.freedesktop.portal.GlobalShortcuts", "ShortcutsChanged")
                   << QVariant::fromValue(QDBusObjectPath(session)) << QVariant::fromValue(shortcuts));
    }

    QString trigger;
    /// What the session was given as it was made: KDE Plasma 5.27 takes the shortcuts only there.
    QString triggerAtCreation;
    QString refusedTrigger;
    /// What the desktop says it bound.
    QString boundDescription = "Alt+Z";
    /// Taken without keys, as KDE's desktop does: it lists none, and opens its settings for the user to choose them.
    QString keylessTrigger;
    std::chrono::milliseconds creationTime{0};
    /// Each session's token, in the order they were asked for.
    QStringList sessionTokens;
    QString session;

private:
    using Shortcuts = QList<std::pair<QString, QVariantMap>>;

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& call, const QDBusConnection&) override {
        // As KDE's does, the desktop frees a session's token only as it answers Close, and that takes it a while.
        if (call.member() == "Close") {
            QTimer::singleShot(100ms, &m_context, [this, call] {
                m_openSessions.remove(call.path());
                m_bus.send(call.createReply());
            });
            return true;
        }
        const QString sender = call.service().mid(1).replace('.', '_');
        const QVariantMap options = qdbus_cast<QVariantMap>(call.arguments().last());
        QVariantMap results;
        uint code = 0;
        if (call.member() == "CreateSession") {
            const auto offered = qdbus_cast<Shortcuts>(options["shortcuts"]);
            triggerAtCreation = offered.value(0).second["preferred_trigger"].toString();
            sessionTokens << options["session_handle_token"].toString();
            const QString made = root + "/session/" + sender + '/' + sessionTokens.last();
            code = m_openSessions.contains(made) ? 2 : 0;
            if (code == 0) {
                session = made;
                m_openSessions.insert(made);
            }
            results = {{"session_handle", made}};
        }
        if (call.member() == "BindShortcuts") {
            const auto shortcuts = qdbus_cast<Shortcuts>(call.arguments().at(1));
            trigger = shortcuts.at(0).second["preferred_trigger"].toString();
            const Shortcuts bound{{"talk", {{"trigger_description", boundDescription}}}};
            results = {{"shortcuts", QVariant::fromValue(trigger == keylessTrigger ? Shortcuts() : bound)}};
            code = trigger == refusedTrigger ? 1 : 0;
        }
        const QString request = root + "/request/" + sender + '/' + options["handle_token"].toString();
        m_bus.send(call.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        const auto response = QDBusMessage::createSignal(request, "org.freedesktop.portal.Request", "Response")
                              << code << results;
        QTimer::singleShot(call.member() == "CreateSession" ? creationTime : 0ms, &m_context,
                           [this, response] { m_bus.send(response); });
        return true;
    }

    const QString root = "/org/freedesktop/portal/desktop";
    QSet<QString> m_openSessions;
    QObject m_context;
    QDBusConnection m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "portal");
};

TEST(Portal, BindsTheShortcutOnWaylandOrSaysThatThereIsNone) {
    const ScopedEnvironment wayland("XDG_SESSION_TYPE", "wayland");
    Defaults defaults;
    HotKeyManager manager(defaults, GlobalShortcut::forThisDesktop());
    const HoldLog log(manager);
    EXPECT_EQ(await(manager.registerSaved()).error().kind, Failure::Kind::unavailable);
    EXPECT_TRUE(manager.isUnavailable());
    EXPECT_TRUE(manager.offersNoGlobalShortcut());

    StandInPortal portal;
    portal.refusedTrigger = "CTRL+LOGO+space";
    portal.boundDescription = "Meta+Z";
    EXPECT_FALSE(await(manager.registerCombo({49, HotKeyCombo::control | HotKeyCombo::command}, true)));
    EXPECT_EQ(portal.trigger, "ALT+z");
    EXPECT_EQ(portal.triggerAtCreation, "ALT+z");
    EXPECT_FALSE(manager.isUnavailable());
    EXPECT_FALSE(manager.offersNoGlobalShortcut());
    EXPECT_EQ(manager.desktopTrigger(), "Meta+Z") << "The desktop has the last word on the keys";

    // Taken without keys, the shortcut waits until the user gives it some in the desktop's settings.
    portal.keylessTrigger = "F6";
    EXPECT_TRUE(await(manager.registerCombo({97, 0}, true)));
    EXPECT_TRUE(manager.awaitsDesktopKeys());
    EXPECT_EQ(manager.desktopTrigger(), "");
    portal.rebind("Ctrl+Alt+T");
    EXPECT_TRUE(waitUntil([&] { return manager.desktopTrigger() == "Ctrl+Alt+T"; }));
    EXPECT_FALSE(manager.awaitsDesktopKeys());

    portal.send("Activated");
    ASSERT_TRUE(waitUntil([&] { return log.events == "P"; }));
    portal.send("Deactivated");
    EXPECT_TRUE(waitUntil([&] { return log.events == "PR"; }));
}

// KDE Plasma keeps the keys under the session's token where it knows no app id, so each session, in this run or the
// next, has the same one; only while another still holds it does one take a token of its own.
TEST(Portal, GivesEverySessionTheTokenThatTheDesktopKeepsTheKeysUnder) {
    const ScopedEnvironment wayland("XDG_SESSION_TYPE", "wayland");
    StandInPortal portal;
    Defaults defaults;
    {
        HotKeyManager lastRun(defaults, GlobalShortcut::forThisDesktop());
        ASSERT_TRUE(await(lastRun.registerSaved()));
        ASSERT_TRUE(await(lastRun.registerSaved())) << "Waits for the desktop to close the last session";
    }
    runEventLoop(200ms);
    HotKeyManager manager(defaults, GlobalShortcut::forThisDesktop());
    ASSERT_TRUE(await(manager.registerSaved()));

    // Cancelled while the desktop makes its session, which then holds the token.
    portal.creationTime = 300ms;
    const auto cancelled = manager.registerCombo({97, 0}, false);
    ASSERT_TRUE(waitUntil([&] { return portal.sessionTokens.size() == 4; }));
    portal.creationTime = 0ms;
    ASSERT_TRUE(await(manager.registerSaved()));
    const HoldLog log(manager);
    portal.send("Activated");
    EXPECT_TRUE(waitUntil([&] { return log.events == "P"; }));

    const QString token = portal.sessionTokens.first();
    EXPECT_EQ(portal.sessionTokens.mid(0, 5), QStringList(5, token));
    ASSERT_EQ(portal.sessionTokens.size(), 6);
    EXPECT_NE(portal.sessionTokens.last(), token);
}

} // namespace
