#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

/// A signed-in user. It holds tokens, so it is stored in the keyring and nowhere else.
struct AccountProfile {
    QString userID;
    QString fullName;
    QString email;
    QString accessTokenJWT;
    QString refreshToken;
    QDateTime signedInAt;

    /// The keyring's form: Base64 of a JSON object.
    QString encoded() const;
    static std::optional<AccountProfile> decode(const QString& text);

    /// The user of the screenshots.
    static AccountProfile demonstration();

    bool operator==(const AccountProfile&) const = default;
};
