/*
 * Gives each section its symbol name. The switch has no default, so a compiler that checks enum
 * switches can point out a new section left without one.
 */
#include "UI/Settings/SettingsTab.h"

QString symbolName(SettingsTab tab) {
    switch (tab) {
    case SettingsTab::data: return "chart.bar.doc.horizontal";
    case SettingsTab::general: return "gearshape";
    case SettingsTab::brain: return "cpu";
    case SettingsTab::account: return "person.crop.circle";
    case SettingsTab::permissions: return "lock.shield";
    case SettingsTab::voice: return "waveform";
    case SettingsTab::advanced: return "slider.horizontal.3";
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}
