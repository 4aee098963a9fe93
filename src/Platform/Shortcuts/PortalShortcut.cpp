#include "Platform/Shortcuts/PortalShortcut.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <qcoro/qcorodbuspendingcall.h>

namespace {

const QString portalService = "org.freedesktop.portal.Desktop";
const QString portalPath = "/org/freedesktop/portal/desktop";
const QString shortcutsInterface = "org.freedesktop.portal.GlobalShortcuts";

using Shortcut = std::pair<QString, QVariantMap>;

// KDE Plasma files the keys under the session's token where it knows no app id, as for a program started from a
// terminal: a token of its own each time would leave the keys with a session that is gone, and give the next one none.
const QString sessionToken = "Velmora";

QString newToken() {
    return "velmora_" + QUuid::createUuid().toString(QUuid::Id128);
}

Failure refused() {
    return Failure::failed("The desktop did not allow the shortcut.");
}

QString triggerOf(const KeyChord& chord) {
    QString trigger;
    for (const auto& [modifier, name] : {std::pair{Qt::ControlModifier, "CTRL+"},
                                         {Qt::AltModifier, "ALT+"},
                                         {Qt::ShiftModifier, "SHIFT+"},
                                         {Qt::MetaModifier, "LOGO+"}}) {
        if (chord.modifiers.testFlag(modifier))
            trigger += name;
    }
    return trigger + chord.keysym;
}

QCoro::Task<Result<QVariantMap>> request(QString method, QVariantList arguments, QVariantMap options,
                                         std::stop_token stop) {
    const QString token = newToken();
    auto [writer, results] = Stream<QVariantMap>::open();
    const PortalResponse response(token, writer);
    options["handle_token"] = token;
    auto call = QDBusMessage::createMethodCall(portalService, portalPath, shortcutsInterface, method);
    call.setArguments(arguments << QVariant(options));
    const QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(call);
    if ((co_await pending).type() != QDBusMessage::ReplyMessage)
        co_return fail(Failure::unavailable("This desktop offers no global shortcuts."));
    if (const auto answer = co_await results.next(stop))
        co_return *answer;
    co_return fail(results.failure().value_or(refused()));
}

} // namespace

PortalResponse::PortalResponse(const QString& token, StreamWriter<QVariantMap> results)
    : m_results(std::move(results)) {
    auto bus = QDBusConnection::sessionBus();
    const QString sender = bus.baseService().mid(1).replace('.', '_');
    bus.connect(portalService, portalPath + "/request/" + sender + '/' + token, "org.freedesktop.portal.Request",
                "Response", this, SLOT(onResponse(uint, QVariantMap)));
}

void PortalResponse::onResponse(uint code, const QVariantMap& results) {
    if (code == 0)
        m_results.push(results);
    else
        m_results.fail(refused());
}

PortalShortcut::PortalShortcut() {
    qRegisterMetaType<QDBusObjectPath>(); // Slots are looked up by the names of their types.
    qDBusRegisterMetaType<Shortcut>();
    qDBusRegisterMetaType<QList<Shortcut>>();
    auto bus = QDBusConnection::sessionBus();
    bus.connect(portalService, portalPath, shortcutsInterface, "Activated", this, SLOT(onActivated(QDBusObjectPath)));
    bus.connect(portalService, portalPath, shortcutsInterface, "Deactivated", this,
                SLOT(onDeactivated(QDBusObjectPath)));
    bus.connect(portalService, portalPath, shortcutsInterface, "ShortcutsChanged", this,
                SLOT(onShortcutsChanged(QDBusMessage)));
}

PortalShortcut::~PortalShortcut() {
    ungrab();
}

QCoro::Task<Result<>> PortalShortcut::grab(KeyChord chord) {
    ungrab();
    const auto stop = m_binding.token();
    if (!QDBusConnection::sessionBus().isConnected())
        co_return fail(Failure::unavailable("This desktop offers no global shortcuts."));
    // The token is free again only once the desktop has closed the session that had it.
    if (const auto closing = std::exchange(m_closing, std::nullopt))
        co_await *closing;
    if (stop.stop_requested())
        co_return fail(Failure::cancelled());
    // The desktop remembers the keys of an id, so another chord needs another id.
    const QString preferred = triggerOf(chord);
    const QList<Shortcut> wanted{
        {"talk-" + preferred, {{"description", "Hold to talk to Velmora"}, {"preferred_trigger", preferred}}}};
    // KDE Plasma 5.27 takes the shortcuts when the session is made, and only then; other desktops ignore the option.
    const auto create = [&](QString token) {
        return request("CreateSession", {},
                       {{"session_handle_token", std::move(token)}, {"shortcuts", QVariant::fromValue(wanted)}}, stop);
    };
    auto created = co_await create(sessionToken);
    // A grab cancelled while the desktop made its session leaves that session, and its token, taken.
    if (!created && !stop.stop_requested() && created.error().kind != Failure::Kind::unavailable)
        created = co_await create(newToken());
    if (stop.stop_requested() || !created)
        co_return fail(stop.stop_requested() ? Failure::cancelled() : created.error());
    m_session = created->value("session_handle").toString();

    const QVariantList arguments{QVariant::fromValue(QDBusObjectPath(m_session)), QVariant::fromValue(wanted),
                                 QString()};
    const auto bound = co_await request("BindShortcuts", arguments, {}, stop);
    if (stop.stop_requested())
        co_return fail(Failure::cancelled());
    if (!bound) {
        ungrab();
        co_return fail(bound.error());
    }
    // A desktop may take the shortcut without keys, as KDE's does: it opens its settings for the user to choose them,
    // and tells of them later. The session must stay open for that.
    const auto shortcuts = qdbus_cast<QList<Shortcut>>(bound->value("shortcuts"));
    const QVariantMap first = shortcuts.value(0).second;
    const QString trigger = first.value("trigger_description").toString();
    setTrigger(trigger, shortcuts.isEmpty() || (trigger.isEmpty() && first.contains("trigger_description")));
    co_return {};
}

void PortalShortcut::ungrab() {
    m_binding.stop();
    setTrigger({});
    if (const QString session = std::exchange(m_session, {}); !session.isEmpty())
        m_closing = QDBusConnection::sessionBus().asyncCall(
            QDBusMessage::createMethodCall(portalService, session, "org.freedesktop.portal.Session", "Close"));
}

void PortalShortcut::onActivated(const QDBusObjectPath& session) {
    if (session.path() == m_session)
        Q_EMIT pressed();
}

void PortalShortcut::onDeactivated(const QDBusObjectPath& session) {
    if (session.path() == m_session)
        Q_EMIT released();
}

void PortalShortcut::onShortcutsChanged(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    if (arguments.size() < 2 || qdbus_cast<QDBusObjectPath>(arguments[0]).path() != m_session || m_session.isEmpty())
        return;
    const auto shortcuts = qdbus_cast<QList<Shortcut>>(arguments[1]);
    const QString trigger = shortcuts.value(0).second.value("trigger_description").toString();
    setTrigger(trigger, trigger.isEmpty());
}

void PortalShortcut::setTrigger(const QString& trigger, bool awaitsKeys) {
    const bool isChanged = trigger != m_trigger || awaitsKeys != m_awaitsKeys;
    m_trigger = trigger;
    m_awaitsKeys = awaitsKeys;
    if (isChanged)
        Q_EMIT boundTriggerChanged();
}
