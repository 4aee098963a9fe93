#pragma once

#include "Tools/Files/FileResults.h"

#include <QJsonArray>

struct TrackedFileItem {
    QUuid id;
    QString fileName;
    QString fileExtension;
    QString fromFolder;
    QString toFolder;
    QString destinationPath;
    QString statusLabel;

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

    bool operator==(const AutonomousFileRunRecord&) const = default;
};

/// The records of the organizer's run log, and their stored form.
namespace FileActivity {

/// Lists the moves that were made. When there are none it lists the planned ones as "Previewed", and counts no file.
AutonomousFileRunRecord organizeRun(const OrganizationPreview& result, const QList<FileMoveOperation>& moved);

/// `restored` holds at least one move.
AutonomousFileRunRecord undoRun(const QString& summary, const QList<FileMoveOperation>& restored);

AutonomousFileRunRecord scaffoldRun(const WebsiteScaffoldPreview& scaffold);

QJsonArray encode(const QList<AutonomousFileRunRecord>& log);

/// Nothing when any key is missing or has another type.
std::optional<QList<AutonomousFileRunRecord>> decode(const QJsonValue& stored);

} // namespace FileActivity
