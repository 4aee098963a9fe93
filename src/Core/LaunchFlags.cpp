/*
 * Reads the command line in two independent passes. `request` walks the arguments in order,
 * refuses what it does not know and says whether to run or to print; `parse` only looks for its
 * own flags and cannot fail. The walk and the help text share one table of options, whereas
 * `parse` spells its flags out itself, so a new flag has to be added in both places. `current`
 * parses the process's arguments once and keeps the result.
 */
#include "Core/LaunchFlags.h"

#include <QCoreApplication>

namespace {

struct Option {
    QStringList names;
    QString value; ///< The name of the argument that follows it, if it takes one.
    QString help;
};

/// In the order that `--help` lists them.
const QList<Option>& options() {
    static const QList<Option> list{
        {{"--toggle-listening"}, {}, "listen, or send what was heard: for a desktop's own shortcut"},
        {{"--mock"}, {}, "a scripted listener, brain and voice; needs no microphone or key"},
        {{"--onboarding"}, {}, "open the first-run wizard"},
        {{"--reset-onboarding"}, {}, "forget that the first-run wizard was finished"},
        {{"--snapshot"}, "FOLDER", "render the demonstration screens into FOLDER, then exit"},
        {{"--render-icons"}, "FOLDER", "write the icon set into FOLDER, then exit"},
        {{"--selftest-supabase"}, {}, "run the backend self-test, then exit with its status"},
        {{"--selftest-quillo-nav"}, {}, "run the navigator's dry run, then exit"},
        {{"-h", "--help"}, {}, "print this help, then exit"},
        {{"-v", "--version"}, {}, "print the version, then exit"},
    };
    return list;
}

// Matches a whole spelling only. The pointer leads into the static table, so it stays valid after
// the call.
const Option* optionNamed(const QString& argument) {
    const auto found =
        std::ranges::find_if(options(), [&](const Option& option) { return option.names.contains(argument); });
    return found == options().end() ? nullptr : &*found;
}

/// How many arguments after it one of the options that Qt reads itself takes; nothing for any other argument.
std::optional<int> qtOption(QString argument) {
    // The value of these is the next argument, which the walk must then skip: `-platform
    // offscreen` takes up two places.
    static const QStringList withValue{"platform",        "platformpluginpath", "platformtheme", "plugin",
                                       "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
                                       "display",         "geometry",           "title",         "name",
                                       "style",           "stylesheet"};
    static const QStringList flags{"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};
    if (argument.startsWith("--")) // Qt takes its options with two dashes too.
        argument.remove(0, 1);
    // A plain word or a lone dash is no option.
    if (argument.size() < 2 || !argument.startsWith('-'))
        return std::nullopt;
    const QString name = argument.mid(1).section('=', 0, 0);
    // With its value attached, an option has nothing after it to skip, hence 0 for
    // `-style=fusion`. Other names are not taken in this form: `-platform=xcb` gives nothing.
    if (argument.contains('='))
        return QStringList{"style", "stylesheet", "qmljsdebugger"}.contains(name) ? std::optional(0) : std::nullopt;
    if (withValue.contains(name))
        return 1;
    // Zero and nothing differ: zero is a known option without a value, nothing makes `request`
    // refuse the argument.
    return flags.contains(name) ? std::optional(0) : std::nullopt;
}

} // namespace

LaunchFlags LaunchFlags::parse(const QStringList& arguments) {
    // Takes what follows the first occurrence as it stands, even if it begins with a dash;
    // `request` is the one that refuses that. A flag at the very end has no value.
    const auto valueOf = [&arguments](const char* flag) -> std::optional<QString> {
        const qsizetype index = arguments.indexOf(flag);
        return index >= 0 && index + 1 < arguments.size() ? std::optional(arguments[index + 1]) : std::nullopt;
    };
    LaunchFlags flags{
        .mock = arguments.contains("--mock"),
        .onboarding = arguments.contains("--onboarding"),
        .resetOnboarding = arguments.contains("--reset-onboarding"),
        .toggleListening = arguments.contains("--toggle-listening"),
        .selfTestSupabase = arguments.contains("--selftest-supabase"),
        .selfTestNavigator = arguments.contains("--selftest-quillo-nav"),
        .iconFolder = valueOf("--render-icons"),
        .snapshotFolder = valueOf("--snapshot"),
    };
    // A final `--snapshot` leaves snapshotFolder empty, so the arguments themselves are searched
    // for the two folder flags.
    flags.isHeadless = flags.selfTestSupabase || flags.selfTestNavigator || arguments.contains("--render-icons") ||
                       arguments.contains("--snapshot");
    return flags;
}

std::expected<LaunchFlags::Request, QString> LaunchFlags::request(const QStringList& arguments) {
    // `--help` beats `--version` in either order, since the latter counts only while this is still
    // `run`. The walk goes on after both, so a later unknown option is still refused.
    Request request = Request::run;
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const QString& argument = arguments[index];
        if (const Option* option = optionNamed(argument)) {
            if (!option->value.isEmpty()) {
                // Given last, without its folder, a mode starts the assistant as usual. An option in the folder's
                // place is refused: it would become a folder of that name.
                if (index + 1 < arguments.size() && arguments[index + 1].startsWith('-'))
                    return std::unexpected(argument + " needs a " + option->value.toLower() + ", not the option '" +
                                           arguments[index + 1] + "'");
                // Steps over the folder, which would otherwise be refused as an unknown option.
                // With no folder the index passes the end and the loop stops.
                ++index;
            } else if (option->names.contains("--help"))
                request = Request::printHelp;
            else if (option->names.contains("--version") && request == Request::run)
                request = Request::printVersion;
        } else if (const auto values = qtOption(argument)) {
            index += *values;
        } else {
            return std::unexpected("unknown option '" + argument + "'");
        }
    }
    return request;
}

QString LaunchFlags::help() {
    QString text = "Usage: Velmora [OPTION…]\n"
                   "Hold the shortcut, speak and let go: Velmora answers in its bar, aloud.\n\n";
    for (const Option& option : options()) {
        const QString name = option.names.join(", ") + (option.value.isEmpty() ? "" : ' ' + option.value);
        // The two spaces keep a gap even behind a name too long for the column, as leftJustified
        // does not cut it.
        text += "  " + (name + "  ").leftJustified(24) + option.help + '\n';
    }
    text += "\nQt's own options, such as -platform NAME, are taken too.\n";
    return text;
}

const LaunchFlags& LaunchFlags::current() {
    // The first call fixes the flags for good, so the QCoreApplication must exist by then: without
    // it the argument list is empty.
    static const LaunchFlags flags = parse(QCoreApplication::arguments());
    return flags;
}
