/*
 * Finds the newest release, first in a local file and then in the backend's table. A usable local
 * record ends the search before any request is made; a missing, unreadable or incomplete one is
 * passed over without an error, while a failure on the way to the table is returned to the caller.
 */
#include "Cloud/AppVersionChecker.h"

#include "Core/SemanticVersion.h"
#include "Platform/Folders/Folders.h"
#include "Support/Files.h"
#include "Support/Json.h"

using namespace std::chrono_literals;

std::optional<AppVersionRecord> AppVersionRecord::fromJson(const QJsonObject& object) {
    // Only these four are required: a record without id or published_at is accepted, with empty
    // strings in their place.
    if (!Json::hasStrings(object, {"version_number", "build_number", "release_notes", "download_url"}))
        return std::nullopt;
    return AppVersionRecord{
        .id = object["id"].toString(),
        .versionNumber = object["version_number"].toString(),
        .buildNumber = object["build_number"].toString(),
        .releaseNotes = object["release_notes"].toString(),
        .downloadURL = object["download_url"].toString(),
        .publishedAt = object["published_at"].toString(),
    };
}

QString SupabaseAppVersionChecker::localRecordPath() {
    return Folders::data() + "/OTA/published_app_version.json";
}

QCoro::Task<Result<std::optional<AppVersionRecord>>>
SupabaseAppVersionChecker::fetchLatestAppVersion(std::stop_token stop) const {
    const QByteArray local = Files::read(localRecordPath(), 1 << 20).value_or(QByteArray());
    if (auto record = AppVersionRecord::fromJson(Json::parseObject(local).value_or(QJsonObject())))
        co_return record;

    const auto request = config.tableRead("app_versions", 12s);
    if (!request)
        co_return fail(SupabaseConfig::notConfigured());
    const auto response = co_await session.send(*request, stop);
    if (!response)
        co_return fail(response.error());
    if (!response->isSuccess())
        co_return fail("The release server answered HTTP " + QString::number(response->status) + ".");
    const auto releases = Json::decodeList<AppVersionRecord>(Json::parse(response->body).value_or(QJsonValue()));
    if (!releases)
        co_return fail("The list of releases could not be read.");

    // Compared as parsed versions, because as text "1.9.0" would beat "1.10.0". Of equal versions
    // the first in the list wins, and an empty list gives end(), which becomes nothing rather than
    // a failure.
    const auto newest = std::ranges::max_element(
        *releases, {}, [](const AppVersionRecord& release) { return SemanticVersion::parse(release.versionNumber); });
    co_return newest == releases->end() ? std::nullopt : std::optional(*newest);
}
