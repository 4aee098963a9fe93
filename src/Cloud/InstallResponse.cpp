#include "Cloud/InstallResponse.h"

#include "Support/Json.h"

QJsonObject InstallResponse::toJson() const {
    return {{"user_name", userName}, {"referred_by", referredBy}, {"grounding_password", groundingPassword}};
}

QByteArray InstallResponse::jsonBody() const {
    return Json::compact(toJson());
}

std::optional<InstallResponse> InstallResponse::fromJson(const QJsonObject& object) {
    if (!Json::hasStrings(object, columnNames))
        return std::nullopt;
    return InstallResponse{object["user_name"].toString(), object["referred_by"].toString(),
                           object["grounding_password"].toString()};
}
