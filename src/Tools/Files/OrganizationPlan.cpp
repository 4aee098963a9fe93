/*
 * Turns the loose files of one folder into a list of planned moves, carries such a list out, takes
 * it back, and words the result of each step. `scan` fills the operations and `planned` adds
 * groups and summary. `performAll` and `revertAll` change the disk and report in a `MoveOutcome`,
 * which `applied` and `undone` fold into the preview. No state is kept between calls: an undo
 * relies on the real destination and the created folders that `perform` writes into each
 * operation, so it needs the operations from `MoveOutcome::done`, not the planned ones.
 */
#include "Tools/Files/OrganizationPlan.h"

#include "Platform/Folders/Folders.h"
#include "Platform/Search/FolderWalk.h"
#include "Support/Files.h"
#include "Support/Parallel.h"
#include "Support/Text.h"
#include "Tools/Files/FileClassifier.h"
#include "Tools/Files/SearchTerms.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSet>

namespace fs = std::filesystem;

namespace {

/// Of the entry itself, also when it is a link.
fs::file_status statusOf(const QString& path) {
    // `is_regular_file` is false for whatever status an error yields, so a path that cannot be
    // looked at counts as no file and nothing is thrown.
    std::error_code ignored;
    return fs::symlink_status(path.toStdString(), ignored);
}

// Links are not followed, so a link that has taken the file's place since the scan is refused too.
Result<> requireRegularFile(const QString& path) {
    if (!fs::is_regular_file(statusOf(path)))
        return fail("The file is no longer there");
    return {};
}

// Climbs from the folder towards the root until something exists. With neither of the last two
// there, "/home/me/Documents/Invoices" gives itself and then "/home/me/Documents". The slash count
// ends the climb at a top-level folder.
QStringList missingFolders(QString folder) {
    QStringList missing;
    for (; !fs::exists(statusOf(folder)) && folder.count('/') > 1; folder = QFileInfo(folder).path())
        missing.append(folder);
    return missing;
}

/// Removes those that are empty, the innermost first: a folder is only ever removed while nothing is in it.
void removeIfEmpty(QStringList folders) {
    // A parent's path is a prefix of its child's, so descending order puts "/d/A/B" before "/d/A",
    // and the parent may be empty by its turn. `rmdir` refuses a folder that still holds
    // something.
    std::ranges::sort(folders, std::greater<>());
    for (const QString& folder : std::as_const(folders))
        QDir().rmdir(folder);
}

/// One of the folders that the apply made which is empty and stands where a file was, as "Organized" does for a file
/// of that name, gives way.
Result<> revert(const FileMoveOperation& move, const QSet<QString>& madeFolders) {
    const QString current = move.destinationURL.toLocalFile();
    const QString source = move.sourceURL.toLocalFile();
    auto result = requireRegularFile(current);
    if (result && madeFolders.contains(source)) {
        // Only the folder in the way and those below it are tried. The added slash keeps
        // "/d/Organized2" out when the source is "/d/Organized".
        QStringList inside(madeFolders.begin(), madeFolders.end());
        inside.removeIf([&](const QString& folder) { return folder != source && !folder.startsWith(source + '/'); });
        removeIfEmpty(inside);
    }
    if (result)
        result = Files::moveWithoutReplacing(current, source);
    return result;
}

// The test comes before the append, so only the first failure finds the list empty and sets the
// problem text.
void noteFailure(MoveOutcome& outcome, const FileMoveOperation& operation, const Failure& failure) {
    if (outcome.failed.isEmpty())
        outcome.firstProblem = operation.fileName + ": " + failure.message;
    outcome.failed.append(operation);
}

// The map is keyed by category folder, so the groups come out sorted by path, whatever the order
// of the moves.
QList<CategorySummary> groupsOf(const QList<FileMoveOperation>& operations) {
    QMap<QString, CategorySummary> groups;
    for (const auto& operation : operations) {
        auto& group = groups[operation.categoryFolder];
        const QString label = FileClassifier::pluralLabel(operation.fileExtension);
        // A count of zero marks a group that the lookup has just created. Its first file sets the
        // label and the sample extension; later files can only turn the label into "Files".
        if (group.count == 0)
            group = {operation.categoryFolder, label, operation.fileExtension, 0, {}};
        else if (label != group.fileTypeLabel)
            group.fileTypeLabel = "Files"; // kinds with labels of their own, such as config.json and script.py
        ++group.count;
        group.fileNames.append(operation.fileName);
    }
    return groups.values();
}

QString failureNotice(const QString& lead, const MoveOutcome& outcome) {
    if (outcome.failed.isEmpty())
        return {};
    const QString reason = outcome.firstProblem.isEmpty() ? QString() : " (" + outcome.firstProblem + ")";
    return lead + Text::counted(outcome.failed.size(), "file") + reason + ".";
}

/// How a summary names the folder.
QString shownName(const QUrl& folder) {
    // Both paths are cleaned, so a trailing slash does not hide that they are the same.
    const bool isHome = QDir::cleanPath(folder.toLocalFile()) == QDir::cleanPath(Folders::home());
    return isHome ? "your home folder" : folder.fileName();
}

QString skippedNotice(const OrganizationPreview& preview) {
    if (preview.skippedCount == 0)
        return {};
    return "Skipped " + Text::counted(preview.skippedCount, "item") + " (links, special files or unreadable names).";
}

void summarize(OrganizationPreview& preview, const QString& summary, QStringList notices) {
    // Empty notices go first, or the join would leave stray spaces and the summary would end in a
    // blank.
    notices.removeAll(QString());
    preview.notice = notices.join(' ');
    preview.summaryText = preview.notice.isEmpty() ? summary : summary + ' ' + preview.notice;
}

} // namespace

// Lists and filters first, then classifies the files in parallel. One slot per wanted file is made
// beforehand, so the operations keep the listing's order whichever file is done first.
Result<OrganizationPreview> OrganizationPlan::scan(const QUrl& folder, const QStringList& fileTypes,
                                                   const std::stop_token& stop) {
    const QString root = QDir::cleanPath(folder.toLocalFile());
    auto listing = FolderWalk::list(root);
    if (!listing)
        return fail(listing.error());
    listing->files.removeIf([&](const FoundFile& file) { return !SearchTerms::isWanted(file.extension(), fileTypes); });

    const auto& files = listing->files;
    QList<FileMoveOperation> operations(files.size());
    // `data()` detaches the list once, here. Indexing the shared `QList` from the workers would
    // run its detach check on several threads at once.
    const std::span slots(operations.data(), operations.size());
    std::atomic<int> unreadable = 0;
    Parallel::forEach(files.size(), stop, [&](qsizetype index) {
        const QString name = files[index].name();
        const QString extension = files[index].extension();
        const QUrl source = QUrl::fromLocalFile(files[index].path);
        const auto kind = FileClassifier::classifyFileByContentAndVision(source, name, extension, stop);
        unreadable += kind.wasUnreadable ? 1 : 0;
        slots[index] = {.id = QUuid::createUuid(),
                        .fileName = name,
                        .fileExtension = extension.isEmpty() ? "doc" : extension,
                        .sourceURL = source,
                        .destinationURL =
                            QUrl::fromLocalFile(QDir::cleanPath(root + kind.folderRelativePath) + '/' + name),
                        .categoryFolder = kind.folderRelativePath,
                        .contentInsight = kind.insight};
    });
    // Checked before anything is returned, so that a list with slots left unfilled by a stop is
    // never taken for a plan.
    if (stop.stop_requested())
        return fail(Failure::cancelled());
    return OrganizationPreview{.targetDirectory = QUrl::fromLocalFile(root),
                               .operations = operations,
                               .skippedCount = listing->skippedCount,
                               .unreadableCount = unreadable};
}

// The source is checked before any folder is made, so a file that has vanished leaves no trace on
// disk.
Result<FileMoveOperation> OrganizationPlan::perform(FileMoveOperation operation) {
    const QString source = operation.sourceURL.toLocalFile();
    if (const auto present = requireRegularFile(source); !present)
        return fail(present.error());
    const QFileInfo planned(operation.destinationURL.toLocalFile());
    // Has to come before `create_directories`, after which no folder would be missing and an undo
    // would not know which ones to remove.
    operation.createdFolders = missingFolders(planned.path());

    QString destination = planned.filePath();
    Result<> moved;
    if (std::error_code error; fs::create_directories(planned.path().toStdString(), error), error) {
        moved = fail(QString::fromStdString(error.message()));
    } else if (moved = Files::moveWithoutReplacing(source, destination); !moved && fs::exists(statusOf(destination))) {
        destination = planned.path() + '/' + planned.completeBaseName() + "_organized." + planned.suffix();
        moved = Files::moveWithoutReplacing(source, destination);
    }
    if (!moved) {
        // Also clears up after `create_directories` got only part of the way.
        removeIfEmpty(operation.createdFolders);
        return fail(moved.error());
    }
    // The file may have gone to the second name, and the undo looks for it where this says.
    operation.destinationURL = QUrl::fromLocalFile(destination);
    return operation;
}

// One failure does not stop the rest. Since the moves run in turn, a folder that several files
// share is listed as created only by the move that made it.
MoveOutcome OrganizationPlan::performAll(const QList<FileMoveOperation>& operations) {
    MoveOutcome outcome;
    for (const auto& operation : operations) {
        if (const auto move = perform(operation))
            outcome.done.append(*move);
        else
            noteFailure(outcome, operation, move.error());
    }
    return outcome;
}

MoveOutcome OrganizationPlan::revertAll(const QList<FileMoveOperation>& moves) {
    // Gathered from all the moves up front, because a folder may have been made by another move
    // than the one that meets it.
    QSet<QString> madeFolders;
    for (const FileMoveOperation& move : moves)
        madeFolders.unite(QSet<QString>(move.createdFolders.begin(), move.createdFolders.end()));
    MoveOutcome outcome;
    // Going backwards empties the folders of later moves before an earlier file needs its old
    // place, where such a folder may now stand.
    for (auto move = moves.crbegin(); move != moves.crend(); ++move) {
        if (const auto reverted = revert(*move, madeFolders))
            outcome.done.append(*move);
        else
            noteFailure(outcome, *move, reverted.error());
    }
    // The folders that the apply made go with the files, unless something is still in them: a file that could not go
    // back, or one that the user put there since.
    removeIfEmpty(QStringList(madeFolders.begin(), madeFolders.end()));
    // Puts both lists back into the order of the original moves.
    std::ranges::reverse(outcome.done);
    std::ranges::reverse(outcome.failed);
    return outcome;
}

// Expects a fresh scan: the file names are appended to `beforeFiles`, so a second pass would list
// them twice.
OrganizationPreview OrganizationPlan::planned(OrganizationPreview scanned, bool dryRun) {
    scanned.isDryRun = dryRun;
    scanned.afterGroups = groupsOf(scanned.operations);
    for (const auto& operation : std::as_const(scanned.operations))
        scanned.beforeFiles.append(operation.fileName);

    const QString folder = shownName(scanned.targetDirectory);
    const QString count = QString::number(scanned.operations.size());
    const QString where = folder + " across " + QString::number(scanned.afterGroups.size()) + " structured folders.";
    QString summary = "No loose files needed moving in " + folder + ".";
    if (!scanned.operations.isEmpty()) {
        summary = dryRun ? "Previewing " + count + " planned file move(s) in " + where
                         : "Ready to organize " + count + " files in " + where;
    }
    QStringList notices{skippedNotice(scanned)};
    if (scanned.unreadableCount > 0)
        notices.append(Text::counted(scanned.unreadableCount, "file") +
                       " could not be read and will be sorted by name.");
    summarize(scanned, summary, notices);
    return scanned;
}

// When nothing moved, the planned groups stay and `movedCount` is 0, which differs from unset,
// where no apply was tried.
OrganizationPreview OrganizationPlan::applied(OrganizationPreview plan, const MoveOutcome& outcome) {
    plan.isDryRun = false;
    plan.hasBeenApplied = !outcome.done.isEmpty();
    plan.movedCount = static_cast<int>(outcome.done.size());
    QString summary = "No files were moved in " + shownName(plan.targetDirectory) + ".";
    if (plan.hasBeenApplied) {
        plan.afterGroups = groupsOf(outcome.done);
        summary =
            QString("Organized %1 files into %2 clean folders.").arg(outcome.done.size()).arg(plan.afterGroups.size());
    }
    summarize(plan, summary, {failureNotice("Could not move ", outcome), skippedNotice(plan)});
    return plan;
}

// Needs at least one move in the outcome, since `origin` reads the first.
OrganizationPreview OrganizationPlan::undone(OrganizationPreview current, const MoveOutcome& outcome) {
    const QUrl folder = origin(outcome.done + outcome.failed);
    // The preview may show another folder by now; then its groups and count stay. Otherwise, if 3
    // of 5 files went back, the 2 left make up the groups and the count, and it still reads as
    // applied. If all went back, the planned groups return and the count is unset.
    if (current.hasBeenApplied && folder == current.targetDirectory) {
        current.hasBeenApplied = !outcome.failed.isEmpty();
        current.afterGroups = groupsOf(current.hasBeenApplied ? outcome.failed : current.operations);
        current.movedCount = current.hasBeenApplied ? std::optional<int>(outcome.failed.size()) : std::nullopt;
    }
    current.isDryRun = !current.hasBeenApplied;
    const QString summary = outcome.done.isEmpty()
                                ? "No files were restored to " + folder.fileName() + "."
                                : "Undid last move — restored " + QString::number(outcome.done.size()) + " files to " +
                                      folder.fileName() + ".";
    summarize(current, summary, {failureNotice("Could not restore ", outcome)});
    return current;
}

// Works on the path text alone, so it holds while the files are elsewhere.
QUrl OrganizationPlan::origin(const QList<FileMoveOperation>& moves) {
    return QUrl::fromLocalFile(QFileInfo(moves.first().sourceURL.toLocalFile()).path());
}
