/*
 * Makes real changes in a sandbox folder and counts the bursts that FolderEvents reports for them.
 * `tells` waits for the count to rise, while the tests that limit the count first run the event
 * loop, so that late bursts from earlier changes are already in it.
 */
#include "Platform/FolderEvents/FolderEvents.h"
#include "TestSupport/Testing.h"

#include <QDir>

namespace {

struct Watch : testing::Test {
    FolderEvents events{50ms};
    int bursts = 0;
    QString folder = Sandbox::path("Project");

    Watch() {
        QDir().mkpath(folder);
        QObject::connect(&events, &FolderEvents::changed, &events, [this] { ++bursts; });
    }

    /// Makes the change and waits for its burst to be told.
    [[nodiscard]] bool tells(const std::function<void()>& change) {
        // Counted before the change, so a burst told while the change is still being made is not
        // missed.
        const int before = bursts;
        change();
        return waitUntil([&] { return bursts > before; }, 5s);
    }
};

TEST_F(Watch, ChangesDeepInsideAreSeenAlsoInFoldersMadeSinceAndABurstIsToldOnce) {
    ASSERT_TRUE(events.start(folder));
    EXPECT_TRUE(tells([&] { QDir().mkpath(folder + "/a/b"); }));
    EXPECT_TRUE(tells([&] { Sandbox::write(folder + "/a/b/deep.txt", "x"); }));

    runEventLoop(200ms);
    const int before = bursts;
    for (int index = 0; index < 2000; ++index)
        Sandbox::write(folder + QString("/file%1.txt").arg(index), "x");
    runEventLoop(300ms);
    EXPECT_GE(bursts - before, 1);
    // Writing 2000 files may take longer than one burst lasts, so up to three are accepted, but
    // never one for each file.
    EXPECT_LE(bursts - before, 3);

    // Quiet means quiet.
    runEventLoop(200ms);
    const int quiet = bursts;
    runEventLoop(300ms);
    EXPECT_EQ(bursts, quiet);
}

TEST_F(Watch, AFolderThatIsDeletedOrReplacedIsWatchedOnceItIsBack) {
    ASSERT_TRUE(events.start(folder));
    EXPECT_TRUE(tells([&] { QDir(folder).removeRecursively(); }));
    // The return of the folder is itself told, although the folder that was first watched is gone.
    EXPECT_TRUE(tells([&] { QDir().mkpath(folder); }));
    EXPECT_TRUE(tells([&] { Sandbox::write(folder + "/after.txt", "x"); }));

    // Moved away and another put in its place.
    EXPECT_TRUE(tells([&] { QDir().rename(folder, folder + " old"); }));
    const QString other = Sandbox::path("Elsewhere");
    QDir().mkpath(other + "/inside");
    EXPECT_TRUE(tells([&] { QDir().rename(other, folder); }));
    EXPECT_TRUE(tells([&] { Sandbox::write(folder + "/inside/new.txt", "x"); }));

    runEventLoop(200ms);
    const int before = bursts;
    // The first folder lives on under its new name. The watch belongs to the path, so a write
    // there must stay untold.
    Sandbox::write(folder + " old/stale.txt", "x");
    runEventLoop(300ms);
    EXPECT_EQ(bursts, before);
}

TEST_F(Watch, AFolderThatIsMissingCannotBeWatched) {
    EXPECT_FALSE(events.start(Sandbox::path("Nowhere")));
    EXPECT_FALSE(events.isRunning());
}

} // namespace
