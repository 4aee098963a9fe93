#pragma once

#include "Support/RawValue.h"

#include <QDateTime>
#include <QImage>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <optional>

enum class FileOrganizerMode { searchDocs, organizeAllFiles, businessWebsiteScaffold };

constexpr auto rawValues(FileOrganizerMode) {
    return std::array{"search_docs", "organize_all_files", "business_website_scaffold"};
}

/// The status line while the organizer works.
inline QString progressLine(FileOrganizerMode mode) {
    constexpr std::array lines{"Searching local documents…", "Organizing folder structure…",
                               "Scaffolding business website architecture…"};
    return lines.at(static_cast<std::size_t>(mode));
}

struct FileMoveOperation {
    QUuid id;
    QString fileName;
    QString fileExtension;
    QUrl sourceURL;
    QUrl destinationURL; ///< Once the move is made, where the file really went.
    QString categoryFolder;
    QString contentInsight;
    QStringList createdFolders; ///< Those that the move had to make, innermost first; a failed move removes them.

    bool operator==(const FileMoveOperation&) const = default;
};

struct CategorySummary {
    QString folderPath;
    QString fileTypeLabel;
    QString sampleExtension;
    int count = 0;
    QStringList fileNames;

    /// "3 PDFs -> /Documents/Finance & Invoices".
    QString line() const { return QString::number(count) + ' ' + fileTypeLabel + " -> " + folderPath; }

    bool operator==(const CategorySummary&) const = default;
};

struct OrganizationPreview {
    QUrl targetDirectory;
    bool isDryRun = true;
    bool hasBeenApplied = false; ///< At least one file moved.
    bool canUndo = false;
    QStringList beforeFiles;
    QList<CategorySummary> afterGroups;  ///< Of the planned moves; once applied, of those that were made.
    QList<FileMoveOperation> operations; ///< Always the planned moves.
    QString summaryText;

    QString notice;                ///< What was skipped and why; the summary ends with it. Empty when nothing was.
    std::optional<int> movedCount; ///< Set once an apply was tried.
    int skippedCount = 0;          ///< Entries that cannot be planned: links, special files, names that are not UTF-8.
    int unreadableCount = 0;       ///< Files that are planned by name, since their contents could not be read.

    bool operator==(const OrganizationPreview&) const = default;
};

struct ArchitectureFolder {
    QString relativePath;
    QString title;
    QString explanation;
    QStringList files;
    QUrl fullURL;

    bool operator==(const ArchitectureFolder&) const = default;
};

struct WebsiteScaffoldPreview {
    QUrl rootDirectory;
    QUrl roadmapURL;
    QList<ArchitectureFolder> folders;
    QString selectedFolderID;
    bool codingTeacherMode = true;
    bool isDryRun = true;
    bool hasBeenApplied = false; ///< All of it is on disk.
    QString failure;             ///< Why it is not, after an apply was tried.

    bool operator==(const WebsiteScaffoldPreview&) const = default;
};

struct DocSearchHit {
    QUrl url;
    QString fileName;
    QString fileExtension;
    QString folderName;
    QString snippet;

    bool operator==(const DocSearchHit&) const = default;
};

struct PhotoHit {
    QUrl url;
    QString filename;
    QDateTime modifiedDate;
    QString formattedDate;
    QImage thumbnail;

    QString id() const { return url.toLocalFile(); }
    bool operator==(const PhotoHit& other) const { return url == other.url; }
};
