/*
 * Plans or builds the folders of a small website from one table of rows. The build reads the
 * root's loose files first, then takes the folders in turn: make the folder, move its loose files
 * in, add the key file and list the contents. The roadmap comes last because it describes those
 * lists. Disk errors do not end the run; they gather in a Builder, whose summary decides whether
 * the roadmap is written and whether the scaffold counts as applied.
 */
#include "Tools/Files/WebsiteScaffold.h"

#include "Platform/Search/FolderWalk.h"
#include "Support/Files.h"
#include "Support/Text.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr auto roadmapName = "FOLDER_ROADMAP.md";

struct Row {
    const char* relativePath;
    const char* title;
    const char* explanation;
    const char* keyFile; ///< Its text is in ScaffoldTemplates.
};

// The paths must cover every folder that websiteFolderForLooseFile can return, or loose files
// sorted there would stay in the root. The first row is the one selected in the preview.
constexpr std::array rows{
    Row{"/src", "Source Entry (/src)",
        "Holds your website's main application bootstrap and core business logic that wires every page and component "
        "together.",
        "app.js"},
    Row{"/components", "UI Components (/components)",
        "Stores reusable visual building blocks—like navigation bars, hero banners, and contact cards—so you write "
        "them once and use them on every page.",
        "Navbar.js"},
    Row{"/pages", "Website Pages (/pages)",
        "Contains the top-level views visitors navigate to (like Home, Services, About, and Contact), assembling "
        "components into complete screens.",
        "index.html"},
    Row{"/styles", "Stylesheets (/styles)",
        "Keeps all typography, brand colors, spacing tokens, and responsive layout rules separated from your HTML and "
        "logic.",
        "main.css"},
    Row{"/assets", "Media Assets (/assets)",
        "Houses static files like logos, product photography, icons, and fonts so media is never mixed with source "
        "code.",
        "assets-manifest.json"},
    Row{"/scripts", "Automation Scripts (/scripts)",
        "Contains helper utilities for building, deploying, or optimizing your site outside of the browser runtime.",
        "deploy-check.js"},
    Row{"/config", "Configuration (/config)",
        "Centralizes business metadata, environment settings, navigation links, and SEO defaults in one easy-to-edit "
        "place.",
        "site.config.json"},
};

// The ":/" path reads from the resources built into the program. A template that cannot be read
// counts as empty.
QByteArray templateText(const QString& name) {
    return Files::read(":/scaffold/" + name).value_or(QByteArray());
}

QString generateFolderRoadmapMarkdown(const QString& projectName, const QList<ArchitectureFolder>& folders) {
    QString sections;
    for (const auto& folder : folders) {
        sections += QString("### `%1` — %2\n- **Why developers use this folder:** %3\n- **Key files:** `%4`\n\n")
                        .arg(folder.relativePath, folder.title, folder.explanation, folder.files.join("`, `"));
    }
    // Both values go in with one call to arg, so a "%1" inside a project or file name is kept as
    // text and not filled in.
    return QString::fromUtf8(templateText(roadmapName)).trimmed().arg(projectName, sections);
}

QHash<QString, QStringList> plannedLooseFilesByFolder(const QString& root) {
    QHash<QString, QStringList> planned;
    // A root that cannot be listed, such as one that a dry run has not made, simply has no loose
    // files.
    const FolderListing listing = FolderWalk::list(root).value_or(FolderListing());
    for (const FoundFile& file : listing.files) {
        // Without this check a second run would sort the roadmap into /assets, the place for
        // unknown extensions.
        if (file.name() != roadmapName)
            planned[WebsiteScaffold::websiteFolderForLooseFile(file.name(), file.extension())].append(file.name());
    }
    return planned;
}

bool isTaken(const QString& path) {
    const QFileInfo entry(path);
    // exists() follows links and is false for one whose target is gone, yet such a link still
    // occupies the name.
    return entry.exists() || entry.isSymLink();
}

/// Writes to disk, going on after a failure and remembering each.
class Builder {
public:
    bool makeFolder(const QString& path) {
        std::error_code error;
        std::filesystem::create_directories(path.toStdString(), error);
        // The error code is tested because create_directories also returns false for a folder that
        // is already there, which is fine here.
        if (error)
            m_problems.append("Could not create " + path + ": " + QString::fromStdString(error.message()) + ".");
        return !error;
    }

    void moveUnlessTaken(const QString& from, const QString& to) {
        // When the name is taken in the target folder, the file stays in the root and this is not
        // counted as a problem.
        if (const auto moved = Files::moveWithoutReplacing(from, to); !moved && !isTaken(to))
            m_problems.append("Could not move " + from + ": " + moved.error().message + ".");
    }

    /// Through a draft, so that neither a crash nor a file that appears meanwhile costs anything.
    void writeUnlessTaken(const QString& path, const QByteArray& contents) {
        if (isTaken(path))
            return;
        // The draft lies in the target's own folder, so the final move stays within one directory.
        // The random name keeps it clear of other drafts.
        const QString draft = QFileInfo(path).path() + "/.draft-" + QUuid::createUuid().toString(QUuid::Id128);
        auto written = Files::write(draft, contents);
        if (written)
            written = Files::moveWithoutReplacing(draft, path);
        if (!written) {
            QFile::remove(draft);
            // Only the part after the last ": " of the message is kept, since the sentence already
            // names the path.
            m_problems.append("Could not write " + path + ": " + written.error().message.section(": ", -1) + ".");
        }
    }

    QString failure() const {
        // value(0) is an empty string when nothing went wrong, and callers take that for success.
        // With three problems the text is the first one, followed by a count of two more.
        if (m_problems.size() <= 1)
            return m_problems.value(0);
        return m_problems.first() + ' ' + Text::counted(m_problems.size() - 1, "more step") + " failed.";
    }

private:
    QStringList m_problems;
};

} // namespace

WebsiteScaffoldPreview WebsiteScaffold::build(const QUrl& root, bool dryRun, bool codingTeacherMode) {
    const QString rootPath = QDir::cleanPath(root.toLocalFile());
    WebsiteScaffoldPreview scaffold{.rootDirectory = QUrl::fromLocalFile(rootPath),
                                    .roadmapURL = QUrl::fromLocalFile(rootPath + '/' + roadmapName),
                                    .selectedFolderID = rows.front().relativePath,
                                    .codingTeacherMode = codingTeacherMode,
                                    .isDryRun = dryRun};
    Builder builder;
    // A dry run stops at the first operand and so never creates the root. If the root cannot be
    // made, the later writes are skipped, but the folders are still listed.
    const bool writes = !dryRun && builder.makeFolder(rootPath);
    // This must be read before the loop, which moves these files away.
    const auto looseFiles = plannedLooseFilesByFolder(rootPath);
    for (const Row& row : rows) {
        const QString folder = rootPath + row.relativePath;
        const QStringList loose = looseFiles.value(row.relativePath);
        if (writes && builder.makeFolder(folder)) {
            for (const QString& name : loose)
                builder.moveUnlessTaken(rootPath + '/' + name, folder + '/' + name);
            // The key file follows the moves so that the user's own file wins: a loose index.html
            // lands in /pages first, and the template is then not written.
            builder.writeUnlessTaken(folder + '/' + row.keyFile, templateText(row.keyFile));
        }
        QStringList files = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::NoSort);
        // The plan adds the files that would move in to those already there. The key file is named
        // only for a folder that would otherwise show nothing.
        if (dryRun)
            files += files.isEmpty() && loose.isEmpty() ? QStringList{row.keyFile} : loose;
        // In a plan, a loose file may share its name with one already in the folder.
        files.removeDuplicates();
        files.sort();
        scaffold.folders.append({row.relativePath, row.title, row.explanation, files, QUrl::fromLocalFile(folder)});
    }
    // An existing roadmap is never rewritten, so one is only written for a scaffold that is whole.
    if (writes && builder.failure().isEmpty()) {
        builder.writeUnlessTaken(
            scaffold.roadmapURL.toLocalFile(),
            generateFolderRoadmapMarkdown(scaffold.rootDirectory.fileName(), scaffold.folders).toUtf8());
    }
    scaffold.failure = builder.failure();
    scaffold.hasBeenApplied = !dryRun && scaffold.failure.isEmpty();
    return scaffold;
}

QString WebsiteScaffold::websiteFolderForLooseFile(const QString& name, const QString& ext) {
    static const QHash<QString, QString> folders{{"css", "/styles"},  {"scss", "/styles"}, {"html", "/pages"},
                                                 {"json", "/config"}, {"env", "/config"},  {"yaml", "/config"},
                                                 {"yml", "/config"},  {"sh", "/scripts"}};
    static const QStringList scripts{"js", "ts", "jsx", "tsx"};
    // Other extensions are settled by the table alone. Scripts are sorted by name below.
    if (!scripts.contains(ext))
        return folders.value(ext, "/assets");
    const QString lowered = name.toLower();
    // Component words are tested before build words, so nav-build.js goes to /components,
    // deploy.ts to /scripts and main.js to /src.
    if (Text::containsAny(lowered, {u"nav", u"card", u"button", u"footer", u"header"}))
        return "/components";
    return Text::containsAny(lowered, {u"build", u"deploy"}) ? "/scripts" : "/src";
}
