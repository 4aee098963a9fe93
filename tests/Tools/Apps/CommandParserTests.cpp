/*
 * Pins down how a sentence becomes a command, without carrying one out. The first tests feed
 * `detectCommand` with a fixed set of installed apps, first for the choice of app and action, then
 * for the exact text it takes over. The last covers timer lengths, including whether a sentence
 * mentions one at all. Many cases come in pairs that differ by a word, so a change to one rule
 * should be checked against its neighbours.
 */
#include "Tools/Apps/AppDiscovery.h"
#include "Tools/Apps/AppRig.h"
#include "Tools/Apps/CommandParser.h"

namespace {

// The apps are discovered once and shared by all cases. Their names are chosen to collide: two
// contain “Code”, while Go, Home and Music are also everyday words that must not be taken for an
// app wherever they occur.
std::optional<AutomationCommand> parse(const QString& request) {
    static const auto apps = discoverApps(FakeInstalledApps({
        {.id = "code", .name = "Visual Studio Code"},
        {.id = "other-code", .name = "Code"},
        {.id = "google-chrome", .name = "Google Chrome"},
        {.id = "org.gnome.Music", .name = "Music"},
        {.id = "org.kde.kcalc", .name = "KCalc", .genericName = "Scientific Calculator"},
        {.id = "slack", .name = "Slack"},
        {.id = "go", .name = "Go"},
        {.id = "home", .name = "Home"},
    }));
    return CommandParser::detectCommand(request, apps);
}

TEST(CommandParser, ChoosesTheAppAndTheAction) {
    // An empty expectation means no command. Words count as wholes: “feedback” does not mean back,
    // “quite” does not mean quit, and the “close” inside an address closes nothing. “open go home”
    // names two apps and so selects none. An unknown program is accepted by name, as with “open
    // figma”, but “open the figma file” is about something else. Its spelling is kept if it has
    // capitals, as in GIMP, while “gimp” becomes “Gimp”.
    const std::pair<QString, QString> cases[] = {
        {"  ", ""},
        {"Remind me to check the oven timer", "Clock set_timer"},
        {"open clock", "Clock open"},
        {"Open Notes.", "Notes open"},
        {"open notes and create a note", "Notes create_note"},
        {"create a note saying read the check list", "Notes create_note"},
        {"add a note to check the oven", "Notes create_note"},
        {"append to note saying milk", "Notes append_note"},
        {"what's open in notes", "Notes inspect"},
        {"search my notes for groceries", ""},
        {"Spotify", "Spotify play"},
        {"pause music", "Spotify pause"},
        {"go back on Spotify", "Spotify previous"},
        {"play feedback on Spotify", "Spotify play"},
        {"what is playing on Spotify", "Spotify status"},
        {"could you quit spotify please", "Spotify quit"},
        {"Play music on YouTube", ""},
        {"remind me to buy bread", "Reminders add_reminder"},
        {"remind me to check the list", "Reminders add_reminder"},
        {"open reminders", "Reminders list_reminders"},
        {"delete my reminder", "Reminders list_reminders"},
        {"What's on my schedule for today", "Calendar read_events"},
        {"check the address in my calendar", "Calendar read_events"},
        {"add event called what next", "Calendar create_event"},
        {"Open Safari settings", "Safari read_active_tab"},
        {"check messages", "Messages open"},
        {"Show my downloads in Finder", "Finder reveal"},
        {"the finder of lost things", ""},
        {"open vscode.", "Visual Studio Code open"},
        {"open visual studio code", "Visual Studio Code open"},
        {"open the calculator", "KCalc open"},
        {"Open Music", "Music open"},
        {"open the door, I like music", ""},
        {"What's open in Music", "Music inspect"},
        {"Quit Slack", "Slack quit"},
        {"open slack, quite urgently", "Slack open"},
        {"open example.com/close in chrome", "Google Chrome open"},
        {"open a terminal window", "Terminal open"},
        {"open go home", ""},
        {"open figma", "Figma open"},
        {"Could you quit the Zoom app?", "zoom.us quit"},
        {"open the figma file", ""},
        {"open pages of the book", ""},
        {"Launch GIMP", "GIMP open"},
        {"launch gimp please", "Gimp open"},
        {"open GIMP.", "GIMP open"},
        {"could you open the inkscape app", "Inkscape open"},
        {"launch a new project", ""},
        {"launch the campaign for the spring sale", ""},
        {"start the engine", ""},
        // As the recognizer writes them.
        {"Set a time or 4.25 minutes.", "Clock set_timer"},
        {"Set a time for the meeting.", ""},
        {"Set a time for the meeting in 10 minutes", ""},
        {"start a time for twenty minutes", "Clock set_timer"},
        {"Remind me to call my sister on Friday.", "Reminders add_reminder"},
    };
    for (const auto& [request, expected] : cases) {
        const auto command = parse(request);
        // A null string equals an empty one in Qt, so a request without a command matches "".
        EXPECT_EQ(command ? command->appName + ' ' + command->action : QString(), expected) << request;
    }
}

TEST(CommandParser, TakesWhatWasDictatedAsItWasWritten) {
    // The outer spaces and the capitals are deliberate: the timer command carries the whole
    // request unaltered.
    const QString timer = " Set a Timer for 10 minutes ";
    const QString address = "Example.com/Docs?Id=A";
    // Fields left out of an expectation must be empty. Matching ignores case, but the text taken
    // over keeps it. “İ” can grow longer when lower-cased, so positions found in a lowered copy
    // would cut the original in the wrong place. A folder is made in Downloads unless the sentence
    // names another place: “on my Desktop” changes the path, whereas “Pictures” and the quoted “in
    // my documents” are names. “4 Queen” loses its 4 as a misheard “for”, but after “for” or
    // “about” the number stays.
    const std::pair<QString, AutomationCommand> cases[] = {
        {timer, {"Clock", "set_timer", timer, timer, timer}},
        {"Add a reminder to buy Milk", {"Reminders", "add_reminder", "buy Milk", "", "buy Milk"}},
        {"Search notes for groceries", {"Notes", "search_notes", "groceries", "", "groceries"}},
        {"Create a note saying \"İ find\" now", {"Notes", "create_note", "Quick Note", "İ find", "İ find"}},
        {"What's on my calendar", {"Calendar", "read_events", "Meeting", "", "Meeting"}},
        {"In Safari open (" + address + ").", {"Safari", "open", "", "", address, "", address}},
        {"Draft an email to my landlord about the report", {"Mail", "draft_email", "Quick Follow-Up", "the report"}},
        {"Create folder Taxes in Finder.", {"Finder", "create_folder", "Taxes", "", "", "", "~/Downloads"}},
        {"Create a folder in Finder", {"Finder", "create_folder", "", "", "", "", "~/Downloads"}},
        {"Show my desktop in Finder", {"Finder", "reveal", "", "", "", "", "~/Desktop"}},
        {"open the documents folder in finder", {"Finder", "reveal", "", "", "", "", "~/Documents"}},
        {"Create a folder called Plans on my Desktop in Finder.",
         {"Finder", "create_folder", "Plans", "", "", "", "~/Desktop"}},
        {"Create folder Pictures in Finder", {"Finder", "create_folder", "Pictures", "", "", "", "~/Downloads"}},
        {R"(create folder "in my documents" in finder)",
         {"Finder", "create_folder", "in my documents", "", "", "", "~/Downloads"}},
        {"search in photos matching coffee", {"Photos", "search", "", "", "coffee"}},
        // A recognizer closes each sentence with a full stop, and may write "for" as "4" before a name.
        {"Remind me to call my sister on Friday.",
         {"Reminders", "add_reminder", "call my sister on Friday", "", "call my sister on Friday"}},
        {"Add event called Dinner with Sam...", {"Calendar", "create_event", "Dinner with Sam", "", "Dinner with Sam"}},
        {"Search notes 4 Queen.", {"Notes", "search_notes", "Queen", "", "Queen"}},
        {"Search notes about 4 Queens.", {"Notes", "search_notes", "4 Queens", "", "4 Queens"}},
        {"Search notes for 4 Queens", {"Notes", "search_notes", "4 Queens", "", "4 Queens"}},
        {"Search in photos 4 Paris.", {"Photos", "search", "", "", "Paris"}},
        {"Create a note saying buy milk.", {"Notes", "create_note", "Quick Note", "buy milk.", "buy milk."}},
    };
    // Compares whole commands, so text that ends up in an additional field fails as well.
    for (const auto& [request, expected] : cases)
        EXPECT_TRUE(parse(request) == expected) << request;
}

TEST(TimerDuration, ReadsDigitsWordsAndFractions) {
    // Parts add up in whatever order they come: 30 seconds and 2 minutes make 150. A bare number
    // counts as minutes, so “for 10” gives 600, and a sentence without a usable length gives the
    // default of 300. “4.25” depends on what precedes it: after “for” it is 4 × 60 + 15 = 255
    // seconds, but without one the 4 is itself the misheard “for”, leaving 25 minutes or 1500.
    // “4.5” remains a fraction even then, 270 seconds.
    const std::tuple<QString, qint64, QString> cases[] = {
        {"set a timer for five minutes", 300, "5 minutes"},
        {"twenty five minutes", 1500, "25 minutes"},
        {"Ninety-nine seconds", 99, "99 seconds"},
        {"seventeen mins", 1020, "17 minutes"},
        {"1.5 hours", 5400, "1 hour 30 minutes"},
        {"an hour and a half", 5400, "1 hour 30 minutes"},
        {"two and a half minutes", 150, "2 minutes 30 seconds"},
        {"a 30-second timer", 30, "30 seconds"},
        {"an hour", 3600, "1 hour"},
        {"half an hour", 1800, "30 minutes"},
        {"30 seconds 2 minutes", 150, "2 minutes 30 seconds"},
        {"1h30m", 5400, "1 hour 30 minutes"},
        {"a second timer for 10", 600, "10 minutes"},
        {"timer for 0 minutes", 300, "5 minutes"},
        {"timer please", 300, "5 minutes"},
        {"one hundred minutes", 6000, "100 minutes"},
        {"a hundred and twenty seconds", 120, "120 seconds"},
        {"two hundred five seconds", 205, "205 seconds"},
        // What a recognizer writes for "set a timer for twenty five minutes", and what it means by it.
        {"Set a timer for 25 minutes.", 1500, "25 minutes"},
        {"Set a time or 4.25 minutes.", 1500, "25 minutes"},
        {"Set a timer 4.25 minutes.", 1500, "25 minutes"},
        {"Set a timer for 4.25 minutes.", 255, "4 minutes 15 seconds"},
        {"Set a timer 4.5 minutes.", 270, "4 minutes 30 seconds"},
    };
    for (const auto& [text, seconds, label] : cases) {
        EXPECT_EQ(parseTimerDuration(text).seconds, seconds) << text;
        // Labels go up to hours but keep a single unit as spoken: 5400 seconds read “1 hour 30
        // minutes”, yet 100 minutes and 120 seconds stay as they are.
        EXPECT_EQ(parseTimerDuration(text).label, label) << text;
    }
    // Parsing alone cannot tell a default from a length it failed to read: “timer for 0 minutes”
    // and “set a timer” both give 300. This check separates them, so that the first can be refused
    // and the second started. “for the pasta” names a purpose and “second” an ordinal, so neither
    // counts as a length.
    for (const auto& [text, isMentioned] : {std::pair{"set a timer for a few minutes", true},
                                            {"timer for 0 minutes", true},
                                            {"set a timer for twenty", true},
                                            {"set a second timer", false},
                                            {"set a timer for the pasta", false},
                                            {"set a timer", false}})
        EXPECT_EQ(TimerDuration::isMentionedIn(text), isMentioned) << text;
}

} // namespace
