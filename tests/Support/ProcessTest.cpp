#include "Support/Process.h"

#include "Support/StopScope.h"
#include "TestSupport/Testing.h"

#include <QFileInfo>

namespace {

ProcessRequest script(const QString& source) {
    return {.program = "sh", .arguments = {"-c", source}};
}

bool isAlive(const QByteArray& pid) {
    const QByteArray status = Sandbox::read("/proc/" + pid.trimmed() + "/stat");
    return !status.isEmpty() && !status.contains(") Z");
}

} // namespace

TEST(Process, DrainsBothChannelsWhileItWaits) {
    auto request = script("cat; head -c 3000000 /dev/zero >&2; exit 3");
    request.input = QByteArray(1'000'000, 'i');
    request.maxOutputBytes = 2'000'000;
    const auto result = await(Process::run(request));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->exitCode, 3);
    EXPECT_EQ(result->output.size(), 1'000'000);
    EXPECT_EQ(result->errors.size(), 2'000'000);
}

TEST(Process, KillsAFamilyThatIgnoresTermination) {
    StopScope scope;
    auto running = Process::run(script("trap '' TERM; sleep 600 & echo $! > $HOME/pid; wait"), scope.token());
    ASSERT_TRUE(waitUntil([] { return Sandbox::read("pid").endsWith('\n'); }));
    scope.stop();
    EXPECT_EQ(await(std::move(running)).error(), Failure::cancelled());
    EXPECT_TRUE(waitUntil([] { return !isAlive(Sandbox::read("pid")); }));
}

TEST(Process, TellsTheWaysOfFailingApart) {
    EXPECT_EQ(Process::runBlocking({.program = "no-such-program"}).error().kind, Failure::Kind::unavailable);
    EXPECT_EQ(Process::runBlocking(script("kill -KILL $$")).error().kind, Failure::Kind::failed);
    EXPECT_EQ(Process::runBlocking({.program = "sleep", .arguments = {"600"}, .timeout = 30ms}).error().kind,
              Failure::Kind::timedOut);
}

TEST(Process, ChildrenGetOurEnvironmentWithoutTheWithheldSecrets) {
    const ScopedEnvironment secret("VELMORA_TEST_SECRET", "sk-secret");
    const ScopedEnvironment ordinary("VELMORA_TEST_ORDINARY", "kept");
    Process::withholdFromChildren({"VELMORA_TEST_SECRET"});
    auto request = script("env");
    request.environment = {{"VELMORA_TEST_ADDED", "added"}};
    const auto seen = await(Process::run(request));
    Process::withholdFromChildren({});
    ASSERT_TRUE(seen);
    EXPECT_THAT(seen->output, testing::Not(HasText("sk-secret")));
    EXPECT_THAT(seen->output, HasText("VELMORA_TEST_ORDINARY=kept"));
    EXPECT_THAT(seen->output, HasText("VELMORA_TEST_ADDED=added"));
}
