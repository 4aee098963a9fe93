#pragma once

#include "Platform/Apps/InstalledApps.h"
#include "Platform/Defaults/Defaults.h"
#include "TestSupport/Testing.h"
#include "Tools/Apps/PermissionManager.h"
#include "Tools/Apps/ScriptEngine.h"
#include "Tools/Calls/CloudCallerAgentService.h"

struct NoInstalledApps : InstalledApps {
    QList<InstalledApp> all() const override { return {}; }
    std::optional<InstalledApp> find(const QString&) const override { return std::nullopt; }
    std::optional<InstalledApp> defaultFor(const QString&) const override { return std::nullopt; }
    Result<> launch(const QString&, const QList<QUrl>&) const override { return {}; }
};

/// Keeps the notes it is asked to make, or refuses them.
struct NotesEngine : ScriptEngine {
    QList<Script::FileNote> notes;
    bool refuses = false;

    bool drivesMacApps() const override { return false; }
    QCoro::Task<Result<QString>> perform(AppScript script, std::stop_token) override {
        if (refuses)
            co_return fail("Notes said no.");
        notes.append(std::get<Script::FileNote>(script));
        co_return QString();
    }
};

/// A call preview that saves its summaries in Documents/VelmoraCallNotes of the test's home. Notes is not allowed.
struct CallerRig {
    explicit CallerRig(Defaults& defaults)
        : permissions(defaults, apps), caller({defaults, permissions, engine, folder()}) {}

    static QString folder() { return Sandbox::path("Documents/VelmoraCallNotes"); }

    NoInstalledApps apps;
    PermissionManager permissions;
    NotesEngine engine;
    CloudCallerAgentService caller;
};
