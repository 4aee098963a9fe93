/*
 * Puts a navigator on top of AppRig's controller and window list and registers further apps and
 * link handlers. Tests describe the desktop with open, set permissions, and let inspect wait for
 * the finished report.
 */
#pragma once

#include "Tools/Apps/AppRig.h"
#include "Tools/Navigator/LaptopFiles.h"
#include "Tools/Navigator/QuilloLaptopNavigatorService.h"

/// A navigator on a made-up desktop, on which nothing is open or allowed yet.
struct NavigatorRig : AppRig {
    // Being a member of the derived struct, it is built after the controller and windows it is
    // given, and destroyed before them.
    QuilloLaptopNavigatorService navigator{controller, windows};

    NavigatorRig() {
        installed.entries << InstalledApp{.id = "xterm", .name = "XTerm", .categories = {"TerminalEmulator"}}
                          << InstalledApp{.id = "google-chrome", .name = "Google Chrome", .categories = {"WebBrowser"}}
                          << InstalledApp{.id = "thunderbird", .name = "Thunderbird", .categories = {"Email"}}
                          << InstalledApp{.id = "tin-mail", .name = "Tin Mail", .categories = {"Email"}};
        installed.handlers = {{"x-scheme-handler/https", "firefox"}, {"x-scheme-handler/mailto", "thunderbird"}};
        // This has to follow the new entries, so that the refresh finds them.
        permissions.refreshInstalledMacApps();
    }

    void open(const QString& appID, const QString& title, bool isOnScreen = true) {
        windows.windows.append({.title = title, .className = appID, .isOnScreen = isOnScreen});
    }

    LaptopNavigationReport inspect(const QString& request = "What's going on?") {
        return await(navigator.navigateAndInspect(request));
    }
};
