/*
 * Shows a notification through one blocking call to the desktop's notification service on the
 * session bus, and reports anything but a proper reply as unavailable.
 */
#include "Platform/Notifications/Notifications.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace {

class BusNotifications : public Notifications {
    Result<> post(const QString& title, const QString& body) const override {
        constexpr uint replacesNone = 0;
        constexpr int defaultDuration = -1;
        auto call = QDBusMessage::createMethodCall("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                                   "org.freedesktop.Notifications", "Notify");
        // The order and types are fixed by the signature of Notify, hence the uint and int
        // constants and the empty list and map for actions and hints. Servers may read the body as
        // markup, so it is escaped to show as typed.
        call << QString("Velmora") << replacesNone << QString("velmora") << title << body.toHtmlEscaped()
             << QStringList() << QVariantMap() << defaultDuration;
        if (QDBusConnection::sessionBus().call(call, QDBus::Block, 5000).type() != QDBusMessage::ReplyMessage)
            return fail(Failure::unavailable("This desktop shows no notifications."));
        return {};
    }
};

} // namespace

Notifications& Notifications::shared() {
    static BusNotifications instance;
    return instance;
}
