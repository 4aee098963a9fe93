/*
 * Turns a sentence into a command for one app: which app is meant, and whether to open, inspect or
 * quit it. A sentence without a command phrase is dropped first; then the alias table and after it
 * the installed apps are searched for a name. When neither gives an installed app, a strict
 * pattern decides whether the sentence still orders one. Matching runs on a lower-case copy, so
 * the word tables must be lower case, while the command carries the request unchanged. Nothing is
 * kept between calls.
 */
#include "Support/Text.h"
#include "Tools/Apps/CommandParser.h"
#include "Tools/Apps/WebAddress.h"

#include <QSet>

namespace {

// Only a first, cheap test: "open a question" passes it too. The phrases with a trailing space
// need a word after them, as the request is trimmed, while "in safari" may end the sentence.
const Text::Phrases appVerbs{
    u"open ",          u"launch ",     u"quit ",      u"close ",        u"switch to ",       u"bring up ",
    u"activate ",      u"control ",    u"look into ", u"inspect ",      u"what is open in ", u"what's open in ",
    u"whats open in ", u"connect to ", u"in apple ",  u"in microsoft ", u"in finder",        u"in safari",
    u"in chrome",      u"in brave",    u"in arc"};

// The templates are compared literally: for "notes", both "open notes" and "open the notes app"
// count, but "open my notes" does not.
const QStringList directCommands{"open %1",         "open the %1 app", "open apple %1",       "open microsoft %1",
                                 "launch %1",       "launch apple %1", "launch microsoft %1", "quit %1",
                                 "close %1",        "switch to %1",    "bring up %1",         "activate %1",
                                 "inspect %1",      "look into %1",    "connect to %1",       "in apple %1",
                                 "in microsoft %1", "in %1 app",       "what is open in %1",  "what's open in %1",
                                 "whats open in %1"};

/// Everyday words, which name an app only in a direct command.
const QSet<QString> ambiguousNames{"preview",  "notes",  "word",      "pages",      "numbers",  "music",    "books",
                                   "tv",       "stocks", "shortcuts", "dictionary", "freeform", "podcasts", "mail",
                                   "messages", "photos", "calendar",  "reminders",  "clock"};

// Installed apps with these names are passed over by the search in mentionedApp(), even after a
// direct command. The aliases are not checked against them.
const QSet<QString> stopWords{"app",   "mac",       "the",   "home", "folder", "file",
                              "files", "assistant", "voice", "time", "date",   "weather"};

// `spoken` must be lower case, as it is sought in the lowered sentence. Both fields are views, so
// they may only point at text that lasts, such as literals.
struct Alias {
    QStringView spoken;
    QStringView appName;
};

// Order matters: the first alias that is mentioned and installed wins, wherever it stands in the
// sentence. A longer wording therefore comes before the shorter one inside it; with "music" ahead
// of "apple music", the word "apple" would stay behind in the text that actionIn() reads.
constexpr Alias aliases[] = {
    {u"google chrome", u"Google Chrome"},
    {u"chrome", u"Google Chrome"},
    {u"brave", u"Brave Browser"},
    {u"arc", u"Arc"},
    {u"firefox", u"Firefox"},
    {u"discord", u"Discord"},
    {u"slack", u"Slack"},
    {u"xcode", u"Xcode"},
    {u"vscode", u"Visual Studio Code"},
    {u"vs code", u"Visual Studio Code"},
    {u"cursor", u"Cursor"},
    {u"terminal", u"Terminal"},
    {u"iterm", u"iTerm"},
    {u"warp", u"Warp"},
    {u"figma", u"Figma"},
    {u"notion", u"Notion"},
    {u"obsidian", u"Obsidian"},
    {u"zoom", u"zoom.us"},
    {u"apple music", u"Music"},
    {u"music", u"Music"},
    {u"calculator", u"Calculator"},
    {u"preview", u"Preview"},
    {u"pages", u"Pages"},
    {u"numbers", u"Numbers"},
    {u"keynote", u"Keynote"},
    {u"microsoft word", u"Microsoft Word"},
    {u"word", u"Microsoft Word"},
    {u"excel", u"Microsoft Excel"},
    {u"powerpoint", u"Microsoft PowerPoint"},
    {u"final cut", u"Final Cut Pro"},
    {u"logic pro", u"Logic Pro"},
    {u"garageband", u"GarageBand"},
    {u"quicktime", u"QuickTime Player"},
    {u"activity monitor", u"Activity Monitor"},
    {u"system settings", u"System Settings"},
    {u"books", u"Books"},
    {u"podcasts", u"Podcasts"},
    {u"tv", u"TV"},
    {u"facetime", u"FaceTime"},
    {u"freeform", u"Freeform"},
    {u"shortcuts", u"Shortcuts"},
    {u"stocks", u"Stocks"},
    {u"voice memos", u"Voice Memos"},
    {u"dictionary", u"Dictionary"},
    {u"textedit", u"TextEdit"},
    {u"apple notes", u"Notes"},
    {u"notes", u"Notes"},
    {u"safari", u"Safari"},
    {u"finder", u"Finder"},
    {u"photos", u"Photos"},
    {u"messages", u"Messages"},
    {u"mail", u"Mail"},
    {u"calendar", u"Calendar"},
    {u"reminders", u"Reminders"},
    {u"spotify", u"Spotify"},
};

// The app's name as installed, and the lower-case wording that was found, which is later cut out
// of the sentence.
struct Mention {
    QString appName;
    QString spoken;
};

bool hasExplicitDirectCommand(const QString& lower, const QString& name) {
    return std::ranges::any_of(directCommands, [&](const QString& phrase) { return lower.contains(phrase.arg(name)); });
}

bool mentions(const QString& lower, QStringView name) {
    // The word test keeps "arc" from being found in "search"; the substring test ahead of it only
    // saves work.
    if (!lower.contains(name) || !Text::containsWord(lower, name))
        return false;
    // "close the window with my notes" does not name the app Notes, but "close notes" does.
    return !ambiguousNames.contains(name.toString()) || hasExplicitDirectCommand(lower, name.toString());
}

std::optional<Mention> mentionedApp(const QString& lower, const QList<DiscoveredMacApp>& installed) {
    for (const auto& [spoken, appName] : aliases) {
        if (!mentions(lower, spoken))
            continue;
        // An alias whose app is not found is passed over, so that a later alias or an installed
        // name can still match.
        if (const auto app = AccessibleApp::find(appName.toString(), installed))
            return Mention{app->name, spoken.toString()};
    }
    std::optional<Mention> longest;
    for (const DiscoveredMacApp& app : installed) {
        // Most apps go unnamed: rule them out before making a lower-case copy of the name.
        const QStringView shown = QStringView(app.name).trimmed();
        // Only a longer name replaces the one found, and names under three characters are left
        // out. For "open code runner", "Code" (4) yields to "Code Runner" (11); had the longer one
        // come first, "Code" would fall short of the 12 then needed.
        const qsizetype shortest = longest ? longest->spoken.size() + 1 : 3;
        if (shown.size() < shortest || !lower.contains(shown, Qt::CaseInsensitive))
            continue;
        const QString name = shown.toString().toLower();
        if (mentions(lower, name) && !stopWords.contains(name))
            longest = Mention{app.name, name};
    }
    return longest;
}

// Expects the sentence without the app's name. Quitting is tested first, so "check the tabs and
// close it" quits, and "open" is the answer when nothing else fits.
QString actionIn(const QString& frame) {
    if (Text::containsAnyWord(frame, {u"quit", u"close"}))
        return "quit";
    // "switch to the window" inspects, because it speaks of one that exists; "open a new window"
    // asks for one and stays "open".
    const bool opensWindow = frame.startsWith("open ") || frame.startsWith("launch ");
    if (Text::containsAnyWord(frame, {u"look", u"inspect", u"what", u"whats", u"read", u"check", u"status"}) ||
        (!opensWindow && Text::containsAnyWord(frame, {u"window", u"windows"})))
        return "inspect";
    return "open";
}

/// Words that begin something other than an app's name: "launch a new project".
const QSet<QString> notAppNames{"a", "an", "another", "some", "new", "this", "that", "it", "my", "your", "our"};

/// Whether an unknown name after an order is an app's: after "launch", before "app", or written as a name ("open
/// GIMP"), in at most three words.
bool namesUnknownApp(const QString& verb, const QString& name, bool saysApp) {
    static const auto word = Text::pattern(R"(^[\w.+-]+$)");
    const QStringList words = name.split(' ', Qt::SkipEmptyParts);
    if (words.isEmpty() || words.size() > 3 || notAppNames.contains(words.first().toLower()) ||
        !std::ranges::all_of(words, [](const QString& each) { return word.match(each).hasMatch(); }))
        return false;
    // A lower-case "open gimp" is not enough, since it has the same form as "open questions".
    return verb == "launch" || saysApp || name.front().isUpper();
}

/// A plain order such as "open the calculator" or "launch GIMP" for an app that is not installed, so that it is
/// answered with that rather than taken for a question.
std::optional<QString> missingAppOrdered(const QString& request) {
    // The name is matched lazily, so that a closing "app" and polite words fall to the groups
    // after it: "Could you open up the GIMP app, please?" gives "open", "GIMP" and " app".
    static const auto order =
        Text::pattern(R"(^(?:(?:please|can you|could you)\W+)*(open|launch|start|quit|close) (?:up )?(?:the |my )?)"
                      R"((.+?)( app)?(?:\W+(?:please|now|for me))*\W*$)",
                      QRegularExpression::CaseInsensitiveOption);
    const auto match = order.match(request.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QString name = match.captured(2);
    // An alias settles the matter before the stricter test, which would turn down a lower-case
    // "open the calculator".
    const auto known = std::ranges::find(aliases, name.toLower(), &Alias::spoken);
    if (known != std::end(aliases))
        return known->appName.toString();
    if (!namesUnknownApp(match.captured(1).toLower(), name, !match.captured(3).isEmpty()))
        return std::nullopt;
    // Dictation writes names in lower case.
    return name == name.toLower() ? Text::capitalized(name) : name;
}

} // namespace

std::optional<AutomationCommand> CommandParser::detectGeneralCommand(const QString& request,
                                                                     const QList<DiscoveredMacApp>& installed) {
    QString lower = request.trimmed().toLower();
    if (!Text::containsAny(lower, appVerbs))
        return std::nullopt;
    const auto mention = mentionedApp(lower, installed);
    if (!mention) {
        // Also reached for a known app that is not installed. The command is returned all the
        // same, and MacAppControllerService::execute() answers it with an error when it cannot
        // find the app.
        const auto missing = missingAppOrdered(request);
        return missing ? std::optional<AutomationCommand>({*missing, actionIn(lower), request, request, request})
                       : std::nullopt;
    }
    // Address and name are cut out because words inside them could pass for verbs, as "status" in
    // an address would turn "open" into "inspect". The address goes first: it may contain the
    // name, and would then no longer be in one piece.
    lower.remove(WebAddress::firstIn(lower));
    return {{mention->appName, actionIn(lower.remove(mention->spoken)), request, request, request}};
}
