/*
 * Times the search for a command in a sentence against 500 made-up apps, for a sentence without a
 * command, one that names an installed app and one that names an absent app.
 */
#include "Bench.h"
#include "Tools/Apps/AppDiscovery.h"
#include "Tools/Apps/AppRig.h"
#include "Tools/Apps/CommandParser.h"

TEST(AppsBench, ParsingASentenceWith500Apps) {
    FakeInstalledApps installed;
    for (int index = 0; index < 500; ++index) {
        const QString number = QString::number(index);
        installed.entries.append(
            {.id = "org.example.Tool" + number, .name = "Useful Tool " + number, .genericName = "Text Editor"});
    }
    const auto apps = discoverApps(installed);
    // The last field says whether a command must be found: "figma" is none of the 500 names, so
    // "open figma" must give none.
    const std::tuple<QString, QString, bool> sentences[] = {
        {"no action", "Why is the sky blue in the afternoon and red in the evening?", false},
        {"an installed app", "Please switch to useful tool 499 for me", true},
        {"an app that is missing", "Please open figma so that I can draw", false},
    };
    for (const auto& [kind, sentence, isCommand] : sentences) {
        // The answer is checked once, outside the timed runs.
        EXPECT_EQ(CommandParser::detectCommand(sentence, apps).has_value(), isCommand);
        Bench::report({.what = "Parse a sentence with 500 apps installed: " + kind,
                       .value = Bench::milliseconds([&] { CommandParser::detectCommand(sentence, apps); }, 201),
                       .goal = "under 0.2 ms"});
    }
}
