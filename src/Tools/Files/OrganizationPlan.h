#pragma once

#include "Support/Result.h"
#include "Tools/Files/FileResults.h"

#include <stop_token>

/// How a list of moves went, each part in the order of the original moves.
struct MoveOutcome {
    QList<FileMoveOperation> done;
    QList<FileMoveOperation> failed;
    QString firstProblem; ///< "report.pdf: File exists".
};

/// Tidying one folder. Nothing here deletes or replaces a file, and whatever touches the disk blocks.
namespace OrganizationPlan {

/// The moves that would tidy the folder's loose files, without groups or summary. Changes nothing.
Result<OrganizationPreview> scan(const QUrl& folder, const QStringList& fileTypes, const std::stop_token& stop = {});

/// Makes one move, under a second name when the first is taken, and gives the operation as it was made.
Result<FileMoveOperation> perform(FileMoveOperation operation);

MoveOutcome performAll(const QList<FileMoveOperation>& operations);

/// Takes moves back, the last first. A file whose old name is taken stays where it is.
MoveOutcome revertAll(const QList<FileMoveOperation>& moves);

/// The preview after each step, all but `canUndo`.
OrganizationPreview planned(OrganizationPreview scanned, bool dryRun);
OrganizationPreview applied(OrganizationPreview plan, const MoveOutcome& outcome);
OrganizationPreview undone(OrganizationPreview current, const MoveOutcome& outcome);

/// The folder that these moves, of which there is at least one, took their files from.
QUrl origin(const QList<FileMoveOperation>& moves);

} // namespace OrganizationPlan
