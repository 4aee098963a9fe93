#pragma once

#include <QStringList>

#include <expected>
#include <optional>

/// What the command line asks for.
struct LaunchFlags {
    bool mock = false;
    bool onboarding = false;
    bool resetOnboarding = false;
    /// Opens the bar listening, or ends the listening and sends what was heard: a desktop's own shortcut runs this.
    bool toggleListening = false;
    bool selfTestSupabase = false;
    bool selfTestNavigator = false;
    std::optional<QString> iconFolder;
    std::optional<QString> snapshotFolder;

    /// One of the developer flags is present, with or without its folder; the real keyring is then left alone.
    bool isHeadless = false;

    static LaunchFlags parse(const QStringList& arguments);

    /// What a start asks for before anything else is made: `--version` and `--help` print and end, with no display.
    enum class Request { run, printVersion, printHelp };
    /// The request of the arguments, the program's name first, or why Velmora does not take the first one that it
    /// refuses: an unknown option, or an option where a mode's folder belongs.
    static std::expected<Request, QString> request(const QStringList& arguments);
    /// What `--help` prints: every option, one a line.
    static QString help();

    /// Those of this process.
    static const LaunchFlags& current();

    /// Screenshots are being rendered: views freeze, and services skip their side effects.
    bool isSnapshot() const { return snapshotFolder && !selfTestSupabase && !selfTestNavigator && !iconFolder; }

    /// Scripted roles and demonstration data stand in for the real ones.
    bool usesDemoData() const { return mock || isSnapshot(); }
};
