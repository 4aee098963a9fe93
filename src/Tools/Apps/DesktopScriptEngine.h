#pragma once

#include "Tools/Apps/RunningApps.h"
#include "Tools/Apps/ScriptEngine.h"

class AudioDevices;
class Notifications;
class Workspace;

/// What scripts act on here. Each facility must outlive every script.
struct ScriptableDesktop {
    RunningApps apps;
    Workspace& workspace;
    const MediaPlayers& players;
    const Notifications& notifications;
    std::shared_ptr<AudioDevices> audio;

    static ScriptableDesktop shared();
};

/// Does what a script asks with this desktop's own means: files, default handlers, MPRIS and the window manager.
class DesktopScriptEngine : public ScriptEngine {
public:
    explicit DesktopScriptEngine(ScriptableDesktop desktop) : m_desktop(std::move(desktop)) {}

    bool drivesMacApps() const override { return false; }

private:
    QCoro::Task<Result<QString>> perform(AppScript script, std::stop_token stop) override;

    ScriptableDesktop m_desktop;
};
