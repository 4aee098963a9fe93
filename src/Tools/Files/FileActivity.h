#pragma once

#include "Tools/Files/FileResults.h"

#include <QJsonObject>

struct TrackedFileItem {
    QUuid id;
    QString fileName;
    QString fileExtension;
    QString fromFolder;
    QString toFolder;
    QString destinationPath;
    QString statusLabel;

    QJsonObject toJson() const;
    static std::optional<TrackedFileItem> fromJson(const QJsonObject& json);
    bool operator==(const TrackedFileItem&) const = default;
};

struct AutonomousFileRunRecord {
    QUuid id;
    QDateTime timestamp;
    QString mode;
    QString targetDirectoryPath;
    QString summary;
    int filesCount = 0;
    QList<TrackedFileItem> items;

    QJsonObject toJson() const;
    static std::optional<AutonomousFileRunRecord> fromJson(const QJsonObject& json);
    bool operator==(const AutonomousFileRunRecord&) const = default;
};

/// The records of the organizer's run log.
namespace FileActivity {

/// The mode of a run that put files back.
inline constexpr auto undoMode = "undo_move";

/// Lists the moves that were made. When there are none it lists the planned ones as "Previewed", and counts no file.
AutonomousFileRunRecord organizeRun(const OrganizationPreview& result, const QList<FileMoveOperation>& moved);

/// `restored` holds at least one move.
AutonomousFileRunRecord undoRun(const QString& summary, const QList<FileMoveOperation>& restored);

AutonomousFileRunRecord scaffoldRun(const WebsiteScaffoldPreview& scaffold);

} // namespace FileActivity
