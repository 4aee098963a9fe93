/*
 * Pins down small value types: names turned into enum values, version strings, byte sizes and
 * command lines. Most checks hold literal input against an exact result, so changed wording or
 * rounding shows up here. Command lines are tested from two sides: parse settles which mode
 * applies, and request settles whether to run, print or refuse. A lone --snapshot shows the
 * difference, since it still runs, but not as a snapshot.
 */
#include "Core/BrainTypes.h"
#include "Core/ByteFormat.h"
#include "Core/LaunchFlags.h"
#include "Core/MascotState.h"
#include "Core/SemanticVersion.h"
#include "TestSupport/Testing.h"

TEST(RawValues, MatchExactly) {
    EXPECT_EQ(fromRawValue<AssistantMode>(u"file_searcher"), AssistantMode::fileSearcher);
    EXPECT_EQ(fromRawValue<MascotState>(u"proactive_co_pilot"), MascotState::proactiveCoPilot);
    // Only the exact raw name matches: other capitals, or a space for the underscore, give an
    // empty result.
    EXPECT_FALSE(fromRawValue<AssistantMode>(u"File Searcher"));
    EXPECT_FALSE(fromRawValue<MascotState>(u"Idle"));
    EXPECT_THAT(BrainError::notInstalled(BrainTier::tovan).message, HasText("Velmora Tovan isn't downloaded yet."));
}

TEST(SemanticVersion, ReadsWhatReleasesAreCalled) {
    // Blank text counts as 1.0.0, but a part that is no number, or too large for one, counts as 0.
    // Empty parts are skipped, so "2..5" is 2.5.0, and parts after the third are dropped.
    const std::pair<const char*, SemanticVersion> cases[] = {
        {" V1.4.2\n", {1, 4, 2}}, {"1.2.3-rc1", {1, 2, 3}}, {"1.2+build.7", {1, 2, 0}},
        {"", {1, 0, 0}},          {"2..5", {2, 5, 0}},      {"x.99999999999999999999.3.4", {0, 0, 3}},
    };
    for (const auto& [text, version] : cases)
        EXPECT_EQ(SemanticVersion::parse(text), version) << text;
    // Parts compare as numbers: as text, "1.10.0" would sort before "1.9.9".
    EXPECT_GT(SemanticVersion::parse("1.10.0"), SemanticVersion::parse("1.9.9"));
    // Display keeps the parts as given, so "1.2" gains no ".0"; only blank text becomes a full
    // version.
    EXPECT_EQ(SemanticVersion::display("V1.2") + SemanticVersion::display(" "), "v1.2v1.0.0");
}

TEST(ByteFormat, SwitchesPrecisionAndUnit) {
    // Units are powers of 1000 and only small values keep a decimal: 3,341,008,960 / 1,000,000,000
    // is 3.34, shown as 3.3, while 10 stays whole.
    EXPECT_EQ(ByteFormat::disk(3'341'008'960), "3.3 GB");
    EXPECT_EQ(ByteFormat::disk(10'000'000'000), "10 GB");
    EXPECT_EQ(ByteFormat::rate(640'400), "640 KB/s");
    EXPECT_EQ(ByteFormat::rate(1'000'000), "1 MB/s");
}

TEST(LaunchFlags, AModeNeedsItsFolderAndYieldsToEarlierModes) {
    EXPECT_TRUE(LaunchFlags::parse({"Velmora", "--snapshot", "out"}).usesDemoData());
    EXPECT_FALSE(LaunchFlags::parse({"Velmora", "--snapshot"}).isSnapshot());
    // The self-test wins although it comes later on the command line: precedence between modes is
    // fixed and does not follow position.
    EXPECT_FALSE(LaunchFlags::parse({"Velmora", "--snapshot", "out", "--selftest-supabase"}).isSnapshot());
    EXPECT_FALSE(LaunchFlags::parse({"Velmora", "--mock"}).isHeadless);
}

TEST(LaunchFlags, AStartAsksToRunToPrintOrNamesWhatItDoesNotTake) {
    using enum LaunchFlags::Request;
    // Each row leaves out the program name and expects a request or the exact error text. Help
    // beats version in either order, but an unknown option before --help is still an error. A
    // folder may not start with '-', which is why "./--help" passes and "--help" does not.
    const std::pair<QStringList, std::expected<LaunchFlags::Request, QString>> cases[] = {
        {{}, run},
        {{"--mock", "--toggle-listening", "--onboarding", "--reset-onboarding"}, run},
        {{"--snapshot"}, run}, // without its folder it does not apply
        {{"--render-icons", "icons", "--selftest-quillo-nav", "--selftest-supabase"}, run},
        {{"--render-icons", "./--help"}, run},
        {{"--snapshot", "--help"}, std::unexpected("--snapshot needs a folder, not the option '--help'")},
        {{"--render-icons", "--bogus"}, std::unexpected("--render-icons needs a folder, not the option '--bogus'")},
        {{"--render-icons", "--snapshot", "shots"},
         std::unexpected("--render-icons needs a folder, not the option '--snapshot'")},
        {{"--mock", "--snapshot", "-"}, std::unexpected("--snapshot needs a folder, not the option '-'")},
        {{"-platform", "offscreen", "--style=Basic", "-reverse", "-qmljsdebugger=port:1"}, run},
        {{"--version"}, printVersion},
        {{"--mock", "-v"}, printVersion},
        {{"--version", "-h"}, printHelp},
        {{"--help", "--version"}, printHelp},
        {{"--frobnicate", "--help"}, std::unexpected("unknown option '--frobnicate'")},
        {{"--mock", "notes.txt"}, std::unexpected("unknown option 'notes.txt'")},
        {{"--Mock"}, std::unexpected("unknown option '--Mock'")},
        {{"-"}, std::unexpected("unknown option '-'")},
        {{"-platform=xcb"}, std::unexpected("unknown option '-platform=xcb'")},
    };
    for (const auto& [arguments, request] : cases)
        EXPECT_EQ(LaunchFlags::request(QStringList{"Velmora"} + arguments), request) << arguments.join(' ');
    for (const char* option : {"--toggle-listening", "--snapshot FOLDER", "-h, --help", "-v, --version"})
        EXPECT_THAT(LaunchFlags::help(), HasText(option));
}
