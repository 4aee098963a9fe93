#pragma once

#include "Tools/Apps/AccessibleApp.h"

#include <QJsonObject>
#include <QUuid>

/// One action in one app. An empty field is not given.
struct AutomationCommand {
    QString appName; ///< A name or an identifier.
    QString action;  ///< "create_note", "open", "quit", "inspect"…
    QString title{};
    QString body{};
    QString query{};
    QString recipient{};
    QString path{};

    bool operator==(const AutomationCommand&) const = default;
};

/// A title or a search term as dictated, without the full stop that a recognizer closes every sentence with:
/// "call my sister on Friday." is "call my sister on Friday".
QString withoutClosingFullStop(const QString& text);

struct ExecutionOutcome {
    bool success = false;
    std::optional<AccessibleApp> app; ///< Set only while the action waits for "Allow & Run".
    QString message;
    QJsonObject payload; ///< The result of a tool call; it always holds "ok".
};

/// An action that is held back until the user allows its app.
struct PendingPermissionRequest {
    QUuid id;
    AccessibleApp app;
    QString actionSummary;
    QString originalPrompt;
    AutomationCommand pendingAction;

    bool operator==(const PendingPermissionRequest& other) const {
        return id == other.id && app == other.app && actionSummary == other.actionSummary;
    }
};
