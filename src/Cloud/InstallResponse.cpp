/*
 * Converts a survey row to JSON and back through one shared list of fields, so a field added to
 * that list is both written and read.
 */
#include "Cloud/InstallResponse.h"

#include "Support/JsonFields.h"

namespace {

constexpr auto columns = [](auto& row, auto field) {
    field("user_name", row.userName);
    field("referred_by", row.referredBy);
    field("grounding_password", row.groundingPassword);
};

} // namespace

QJsonObject InstallResponse::toJson() const {
    return JsonFields::encode(*this, columns);
}

QByteArray InstallResponse::jsonBody() const {
    return Json::compact(toJson());
}

std::optional<InstallResponse> InstallResponse::fromJson(const QJsonObject& object) {
    return JsonFields::decode<InstallResponse>(object, columns);
}
