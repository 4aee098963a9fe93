#pragma once

#include "Platform/MediaPlayers/MediaPlayers.h"
#include "Tools/Apps/AccessibleApp.h"

#include <QDateTime>

#include <variant>

/// The operations that a script engine carries out. Their texts are plain; each engine escapes them for its own use.
/// A list comes back joined with ", ".
// clang-format off
namespace Script {

struct Activate { DiscoveredMacApp app; };
struct EnsureTerminalWindow { DiscoveredMacApp app; };
struct ListWindows { DiscoveredMacApp app; };
struct OpenLocation { DiscoveredMacApp app; QString address; };
struct ReadBrowserTab { DiscoveredMacApp app; };
struct ReadSafariTab {};
struct Reveal { QString path; };

struct SearchNotes { QString term; };
struct CreateNote { QString title; QString body; };
struct AppendToNote { QString title; QString body; };
/// A note that keeps its line breaks, made without bringing Notes up.
struct FileNote { QString name; QString body; };

struct AddEvent { QString title; QString notes; QDateTime start; };
struct ListEvents {};
struct AddReminder { QString title; QString notes; };
struct ListReminders {};
struct ComposeMail { QString recipient; QString subject; QString body; };

struct ControlSpotify { DiscoveredMacApp app; PlaybackCommand command; };
struct ControlMusic { DiscoveredMacApp app; PlaybackCommand command; };

struct ShowClockTab { DiscoveredMacApp app; QString tab; };
struct StartClockTimer { qint64 seconds; };
struct CancelClockTimer {};
struct AnnounceTimer { QString label; };

} // namespace Script
// clang-format on

using AppScript =
    std::variant<Script::Activate, Script::EnsureTerminalWindow, Script::ListWindows, Script::OpenLocation,
                 Script::ReadBrowserTab, Script::ReadSafariTab, Script::Reveal, Script::SearchNotes, Script::CreateNote,
                 Script::AppendToNote, Script::FileNote, Script::AddEvent, Script::ListEvents, Script::AddReminder,
                 Script::ListReminders, Script::ComposeMail, Script::ControlSpotify, Script::ControlMusic,
                 Script::ShowClockTab, Script::StartClockTimer, Script::CancelClockTimer, Script::AnnounceTimer>;

namespace Script {

/// The operation in AppleScript.
QString source(const AppScript& script);

/// Outside text for a double-quoted AppleScript string.
QString quoted(QString text);

/// "play", "next track"…; empty for `status`.
QString verb(PlaybackCommand command);

/// HH, MM and SS as they are typed into Clock, which takes at most 23 hours.
QStringList clockFields(qint64 seconds);

} // namespace Script
