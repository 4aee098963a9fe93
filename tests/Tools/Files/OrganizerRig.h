#pragma once

#include "Evaluation/TrainingEvaluationLogger.h"
#include "Support/Json.h"
#include "TestSupport/TestSettings.h"
#include "TestSupport/Testing.h"
#include "Tools/Files/FileOrganizerService.h"
#include "Tools/Files/SampleFiles.h"

/// A fresh organizer over the throw-away home.
struct OrganizerRig : TestSettings {
    TrainingEvaluationLogger logger{defaults};
    FileOrganizerService organizer{settings, defaults, logger};

    OrganizationPreview plan(const QString& folder = "Downloads", const QStringList& fileTypes = {}) {
        return await(organizer.buildOrganizationPlan(SampleFiles::url(folder), fileTypes, true)).value();
    }

    OrganizationPreview apply(const OrganizationPreview& plan) { return await(organizer.applyOrganizationPlan(plan)); }
    OrganizationPreview undo(const OrganizationPreview& shown) { return await(organizer.undoLastMove(shown)).value(); }

    /// Calls the tool, asking for a real run.
    QJsonObject call(const QString& target, FileOrganizerMode mode, std::stop_token stop = {}) {
        return Json::parseObject(await(organizer.organizeWorkspace(target, mode, {}, false, true, stop)).toUtf8())
            .value();
    }

    void neverAsk() { settings.setFilePermissionMode(FileDownloadAndDeletePermissionMode::neverAsk); }
};

inline bool existsInHome(const QString& relative) {
    return QFileInfo::exists(Sandbox::path(relative));
}
