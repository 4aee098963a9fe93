/*
 * Builds the log record for a sort, an undo or a website scaffold, and converts records to JSON
 * and back. Each builder turns its operations into tracked items and passes them to makeRun, which
 * stamps the record with a new id and the current time. Reading is strict about the presence and
 * type of fields: a record that lacks one is rejected as a whole instead of being filled with
 * defaults.
 */
#include "Tools/Files/FileActivity.h"

#include "Support/Dates.h"
#include "Support/Json.h"
#include "Tools/Files/OrganizationPlan.h"

#include <QFileInfo>

namespace {

// Ids are written in upper case without braces. QUuid::fromString accepts that form, so an id
// survives the round trip unchanged.
QString storedForm(const QUuid& id) {
    return id.toString(QUuid::WithoutBraces).toUpper();
}

// The file count starts as the number of items; organizeRun replaces it, because its items may be
// moves that were merely planned.
AutonomousFileRunRecord makeRun(const QString& mode, const QUrl& folder, const QString& summary,
                                const QList<TrackedFileItem>& items) {
    return {QUuid::createUuid(),
            QDateTime::currentDateTime(),
            mode,
            folder.toLocalFile(),
            summary,
            static_cast<int>(items.size()),
            items};
}

} // namespace

QJsonObject TrackedFileItem::toJson() const {
    return {{"id", storedForm(id)},      {"fileName", fileName}, {"fileExtension", fileExtension},
            {"fromFolder", fromFolder},  {"toFolder", toFolder}, {"destinationPath", destinationPath},
            {"statusLabel", statusLabel}};
}

// The key names must match those in toJson. An id that is a string but not a valid UUID does not
// reject the item; it becomes a null id.
std::optional<TrackedFileItem> TrackedFileItem::fromJson(const QJsonObject& json) {
    if (!Json::hasStrings(
            json, {"id", "fileName", "fileExtension", "fromFolder", "toFolder", "destinationPath", "statusLabel"}))
        return std::nullopt;
    return TrackedFileItem{QUuid::fromString(json["id"].toString()),
                           json["fileName"].toString(),
                           json["fileExtension"].toString(),
                           json["fromFolder"].toString(),
                           json["toFolder"].toString(),
                           json["destinationPath"].toString(),
                           json["statusLabel"].toString()};
}

QJsonObject AutonomousFileRunRecord::toJson() const {
    return {{"id", storedForm(id)},
            {"timestamp", Dates::referenceSeconds(timestamp)},
            {"mode", mode},
            {"targetDirectoryPath", targetDirectoryPath},
            {"summary", summary},
            {"filesCount", filesCount},
            {"items", Json::encodeList(items)}};
}

std::optional<AutonomousFileRunRecord> AutonomousFileRunRecord::fromJson(const QJsonObject& json) {
    const auto items = Json::decodeList<TrackedFileItem>(json["items"]);
    if (!items || !Json::hasStrings(json, {"id", "mode", "targetDirectoryPath", "summary"}) ||
        !json["timestamp"].isDouble() || !json["filesCount"].isDouble())
        return std::nullopt;
    return AutonomousFileRunRecord{QUuid::fromString(json["id"].toString()),
                                   Dates::fromReferenceSeconds(json["timestamp"].toDouble()),
                                   json["mode"].toString(),
                                   json["targetDirectoryPath"].toString(),
                                   json["summary"].toString(),
                                   json["filesCount"].toInt(),
                                   *items};
}

AutonomousFileRunRecord FileActivity::organizeRun(const OrganizationPreview& result,
                                                  const QList<FileMoveOperation>& moved) {
    const QString from = '/' + result.targetDirectory.fileName();
    QList<TrackedFileItem> items;
    for (const auto& move : moved.isEmpty() ? result.operations : moved) {
        // The label follows the same test as the choice of list above, so planned moves are not
        // shown as made.
        items.append({QUuid::createUuid(), move.fileName, move.fileExtension, from, move.categoryFolder,
                      move.destinationURL.toLocalFile(), moved.isEmpty() ? "Previewed" : "Organized"});
    }
    auto run =
        makeRun(rawValue(FileOrganizerMode::organizeAllFiles), result.targetDirectory, result.summaryText, items);
    // With 12 planned moves and 5 made, the record has 5 items and a count of 5; with none made it
    // has 12 items and a count of 0.
    run.filesCount = static_cast<int>(moved.size());
    return run;
}

AutonomousFileRunRecord FileActivity::undoRun(const QString& summary, const QList<FileMoveOperation>& restored) {
    const QUrl folder = OrganizationPlan::origin(restored);
    QList<TrackedFileItem> items;
    for (const auto& move : restored) {
        // The move is described backwards: from the category folder to the folder it came from,
        // with the original path as the destination. Prepending lists the files in the reverse of
        // the order given.
        items.prepend({QUuid::createUuid(), move.fileName, move.fileExtension, move.categoryFolder,
                       '/' + folder.fileName(), move.sourceURL.toLocalFile(), "Restored (Undo)"});
    }
    return makeRun(undoMode, folder, summary, items);
}

AutonomousFileRunRecord FileActivity::scaffoldRun(const WebsiteScaffoldPreview& scaffold) {
    QList<TrackedFileItem> items;
    QStringList folders;
    for (const auto& folder : scaffold.folders) {
        // A folder without files is left out of the summary. Folders holding 2, 0 and 3 files give
        // "Structured 5 files across 2 website folders", followed by the two paths.
        if (!folder.files.isEmpty())
            folders.append(folder.relativePath);
        for (const QString& name : folder.files) {
            // This is the part after the last dot, so "next.config.js" gives "js". A name without
            // a dot is also labelled "js".
            const QString extension = QFileInfo(name).suffix();
            items.append({QUuid::createUuid(), name, extension.isEmpty() ? "js" : extension,
                          '/' + scaffold.rootDirectory.fileName(), folder.relativePath,
                          folder.fullURL.toLocalFile() + '/' + name, "Scaffolded"});
        }
    }
    const QString summary = QString("Structured %1 files across %2 website folders (%3)")
                                .arg(items.size())
                                .arg(folders.size())
                                .arg(folders.join(", "));
    return makeRun(rawValue(FileOrganizerMode::businessWebsiteScaffold), scaffold.rootDirectory, summary, items);
}
