/*
 * Binds one shortcut through a session of the desktop portal: grab asks for the session and its
 * keys, the slots pass on the desktop's signals, and ungrab closes the session.
 */
#pragma once

#include "Platform/Shortcuts/GlobalShortcut.h"
#include "Support/StopScope.h"
#include "Support/Stream.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QVariantMap>

#include <optional>

/// A session of the desktop's GlobalShortcuts portal.
class PortalShortcut : public GlobalShortcut {
    Q_OBJECT

public:
    PortalShortcut();
    ~PortalShortcut() override;

    QCoro::Task<Result<>> grab(KeyChord chord) override;
    void ungrab() final;
    QString boundTrigger() const override { return m_trigger; }
    bool awaitsKeys() const override { return m_awaitsKeys; }

private Q_SLOTS:
    void onActivated(const QDBusObjectPath& session);
    void onDeactivated(const QDBusObjectPath& session);
    void onShortcutsChanged(const QDBusMessage& message);

private:
    void setTrigger(const QString& trigger, bool awaitsKeys = false);

    // Object path of the open session, empty while there is none; signals that name another
    // session are ignored.
    QString m_session;
    // The Close call of the last session, which the next grab awaits before it uses the session
    // token again.
    std::optional<QDBusPendingCall> m_closing;
    QString m_trigger;
    bool m_awaitsKeys = false;
    StopScope m_binding;
};

/// Receives the portal's answer to one request.
class PortalResponse : public QObject {
    Q_OBJECT

public:
    PortalResponse(const QString& token, StreamWriter<QVariantMap> results);

private Q_SLOTS:
    void onResponse(uint code, const QVariantMap& results);

private:
    StreamWriter<QVariantMap> m_results;
};
