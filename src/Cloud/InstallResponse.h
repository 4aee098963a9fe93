#pragma once

#include <QJsonObject>
#include <QStringList>

#include <optional>

/// A row of the backend's table of survey answers.
struct InstallResponse {
    QString userName;
    QString referredBy;
    QString groundingPassword; ///< Empty in the wizard's row: the invite code stays on this computer.

    static inline const QStringList columnNames{"user_name", "referred_by", "grounding_password"};

    QJsonObject toJson() const;
    QByteArray jsonBody() const;
    static std::optional<InstallResponse> fromJson(const QJsonObject& object);

    bool operator==(const InstallResponse&) const = default;
};
