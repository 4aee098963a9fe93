/*
 * Describes the file organizer to the model as a tool and translates the model's JSON arguments
 * into a call of the service. Arguments that are missing or of the wrong type fall back to
 * defaults here, since a model may not keep to the schema.
 */
#include "Brain/Chat/StandardTools.h"
#include "Support/Json.h"
#include "Tools/Files/FileOrganizerService.h"

namespace {

using Mode = FileOrganizerService::Mode;

// A missing or unknown mode becomes a document search, so an unreadable one does not start
// organizing or scaffolding.
Mode modeOf(const QJsonObject& arguments) {
    return fromRawValue<Mode>(arguments["mode"].toString()).value_or(Mode::searchDocs);
}

// Not a coroutine itself: it reads `arguments` before it returns the service's task, so the
// reference need not outlast this call.
QCoro::Task<QString> organize(FileOrganizerService* organizer, const QJsonObject& arguments, std::stop_token stop) {
    // The defaults also stand in for wrong types: `"dry_run": "false"`, a string, still gives a
    // preview, and only a real JSON `false` turns it off. An empty `target_path` is a string, so
    // it is passed on as it is.
    return organizer->organizeWorkspace(arguments["target_path"].toString("~/Downloads"), modeOf(arguments),
                                        Json::strings(arguments["file_types"]), arguments["dry_run"].toBool(true),
                                        arguments["coding_teacher_mode"].toBool(true), std::move(stop));
}

} // namespace

ToolRegistry::Tool StandardTools::organizeWorkspace(FileOrganizerService& organizer) {
    const QJsonArray modes{"search_docs", "organize_all_files", "business_website_scaffold"};
    const QJsonObject properties{
        {"target_path",
         ToolRegistry::property("string", "Target directory path (e.g. \"~/Downloads\", \"~/Desktop\", "
                                          "\"~/Documents/MyBusinessSite\") or search query for search_docs")},
        {"mode", ToolRegistry::property("string",
                                        "Operation mode: search_docs | organize_all_files | business_website_scaffold",
                                        {{"enum", modes}})},
        {"file_types", ToolRegistry::property(
                           "array", "Optional list of file extensions to filter (e.g. [\"pdf\", \"docx\", \"csv\"])",
                           {{"items", QJsonObject{{"type", "string"}}}})},
        {"dry_run",
         ToolRegistry::property("boolean", "When true, previews the organization tree without moving files yet")},
        {"coding_teacher_mode",
         ToolRegistry::property("boolean", "When true in business_website_scaffold mode, injects educational header "
                                           "comments at the top of each code file and writes FOLDER_ROADMAP.md")},
    };
    // The progress line and the run both read the mode through `modeOf`, so they agree even when
    // it falls back. The bound pointer means that `organizer` must outlive the returned tool.
    return {
        .name = "organize_workspace",
        .description =
            "Search local PDFs/documents via Spotlight (`search_docs`), organize messy folders into clean "
            "subdirectories (`organize_all_files`), or scaffold/sort a business website into industry-standard folders "
            "with a FOLDER_ROADMAP.md and educational header comments (`business_website_scaffold`).",
        .parameters = ToolRegistry::schema(properties, {"target_path", "mode"}),
        .status = [](const QJsonObject& arguments) { return progressLine(modeOf(arguments)); },
        .run = std::bind_front(organize, &organizer),
    };
}
