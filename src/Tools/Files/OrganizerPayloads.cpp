/*
 * Turns previews, scaffolds, search hits and failures into compact JSON text. Each function
 * gathers its own fields and hands them to `payload`, which adds the mode and whether it went
 * well.
 */
#include "Tools/Files/OrganizerPayloads.h"

#include "Support/Json.h"

namespace {

// The error text alone decides: an empty one gives "ok" true and no "error" field.
QString payload(FileOrganizerMode mode, QJsonObject fields, const QString& error = {}) {
    fields.insert("ok", error.isEmpty());
    fields.insert("mode", rawValue(mode));
    if (!error.isEmpty())
        fields.insert("error", error);
    return QString::fromUtf8(Json::compact(fields, Json::Slashes::escaped));
}

} // namespace

QString OrganizerPayloads::organized(const OrganizationPreview& preview) {
    // True only after an apply that moved no file. An unset count does not equal 0, so a mere
    // preview still lists its groups.
    const bool movedNothing = preview.movedCount == 0;
    QJsonArray groups;
    for (const auto& group : movedNothing ? QList<CategorySummary>() : preview.afterGroups)
        groups.append(group.line());
    const int planned = static_cast<int>(preview.operations.size());
    const int organized = preview.movedCount.value_or(planned);
    QJsonObject fields{{"target_path", preview.targetDirectory.toLocalFile()},
                       {"dry_run", preview.isDryRun},
                       {"applied", preview.hasBeenApplied},
                       {"files_organized", organized},
                       {"groups", groups},
                       {"summary", preview.summaryText}};
    // Adds the planned files that did not move to the entries that could not be planned: 2
    // skipped, 10 planned and 7 moved give 2 + 10 - 7 = 5.
    if (const int skipped = preview.skippedCount + planned - organized; skipped > 0)
        fields.insert("files_skipped", skipped);
    // With nothing planned and nothing skipped the notice is empty, so an apply on a tidy folder
    // still counts as ok.
    return payload(FileOrganizerMode::organizeAllFiles, fields, movedNothing ? preview.notice : QString());
}

QString OrganizerPayloads::scaffolded(const WebsiteScaffoldPreview& scaffold) {
    QJsonArray folders;
    for (const auto& folder : scaffold.folders) {
        // Folders without files of their own are left out.
        if (!folder.files.isEmpty())
            folders.append(folder.relativePath);
    }
    return payload(FileOrganizerMode::businessWebsiteScaffold,
                   {{"project_root", scaffold.rootDirectory.toLocalFile()},
                    {"roadmap", scaffold.roadmapURL.toLocalFile()},
                    {"dry_run", scaffold.isDryRun},
                    {"applied", scaffold.hasBeenApplied},
                    {"coding_teacher_mode", scaffold.codingTeacherMode},
                    {"folders", folders}},
                   scaffold.failure);
}

QString OrganizerPayloads::found(const QList<DocSearchHit>& hits) {
    QJsonArray documents;
    for (const auto& hit : hits) {
        documents.append(QJsonObject{{"name", hit.fileName},
                                     {"path", hit.url.toLocalFile()},
                                     {"folder", hit.folderName},
                                     {"excerpt", hit.snippet}});
    }
    return payload(FileOrganizerMode::searchDocs, {{"count", hits.size()}, {"documents", documents}});
}

// The message must not be empty, or the failure would read as ok.
QString OrganizerPayloads::failed(FileOrganizerMode mode, const Failure& failure) {
    return payload(mode, {}, failure.message);
}
