#pragma once

#include "Support/RawValue.h"

#include <algorithm>

/// The sections of the settings window. The raw value is the section's title.
enum class SettingsTab { data, general, brain, account, permissions, voice, advanced };

constexpr auto rawValues(SettingsTab) {
    return std::array{"Your Data",       "Settings",      "Select Models", "Account",
                      "App Permissions", "Voice & Audio", "Advanced"};
}

/// The sections of the navigation menu; the other two have pills of their own.
constexpr std::array navigationMenuTabs{SettingsTab::brain, SettingsTab::account, SettingsTab::permissions,
                                        SettingsTab::voice, SettingsTab::advanced};

constexpr bool isInNavigationMenu(SettingsTab tab) {
    return std::ranges::find(navigationMenuTabs, tab) != navigationMenuTabs.end();
}

/// "gearshape".
QString symbolName(SettingsTab tab);
