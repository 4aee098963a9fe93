/*
 * Packs a signed-in user into one string and unpacks it again. Both directions spell out the same
 * six JSON keys, so a key added or renamed in encoded() needs the same change in decode(), and
 * strings stored before such a change are then refused.
 */
#include "Cloud/AccountProfile.h"

#include "Support/Dates.h"
#include "Support/Json.h"

QString AccountProfile::encoded() const {
    const QJsonObject object{{"userID", userID},
                             {"fullName", fullName},
                             {"email", email},
                             {"accessTokenJWT", accessTokenJWT},
                             {"refreshToken", refreshToken},
                             {"signedInAt", Dates::referenceSeconds(signedInAt)}};
    // Base64 is plain ASCII, so going through Latin-1 here and in decode() loses nothing, whatever
    // letters the name holds.
    return QString::fromLatin1(Json::compact(object).toBase64());
}

std::optional<AccountProfile> AccountProfile::decode(const QString& text) {
    const auto object = Json::parseObject(QByteArray::fromBase64(text.toLatin1())).value_or(QJsonObject());
    // All or nothing: text that did not parse has become an empty object above and fails here, as
    // does a profile with one field missing.
    if (!Json::hasStrings(object, {"userID", "fullName", "email", "accessTokenJWT", "refreshToken"}) ||
        !object["signedInAt"].isDouble())
        return std::nullopt;
    return AccountProfile{
        .userID = object["userID"].toString(),
        .fullName = object["fullName"].toString(),
        .email = object["email"].toString(),
        .accessTokenJWT = object["accessTokenJWT"].toString(),
        .refreshToken = object["refreshToken"].toString(),
        .signedInAt = Dates::fromReferenceSeconds(object["signedInAt"].toDouble()),
    };
}

AccountProfile AccountProfile::demonstration() {
    return {
        .userID = "usr_demo001",
        .fullName = "Ada Lovelace",
        .email = "ada@example.com",
        .accessTokenJWT = "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.velmora_demo_snapshot",
        .refreshToken = "vl_refresh_demo001",
        .signedInAt = QDateTime::currentDateTime(),
    };
}
