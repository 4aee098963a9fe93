#include "Support/Files.h"

#include "TestSupport/Testing.h"

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

TEST(Files, AMoveNeverReplaces) {
    const QString first = Sandbox::write("first", "1");
    const QString second = Sandbox::write("second", "2");
    ASSERT_TRUE(QFile::link("nowhere", Sandbox::path("dangling")));
    EXPECT_FALSE(Files::moveWithoutReplacing(first, second));
    EXPECT_FALSE(Files::moveWithoutReplacing(first, Sandbox::path("dangling")));
    EXPECT_TRUE(Files::moveWithoutReplacing(first, Sandbox::path("third")));
    EXPECT_EQ(Sandbox::read("first") + Sandbox::read("second") + Sandbox::read("third"), "21");
}

TEST(Files, AMoveToAnotherFileSystemNeverReplacesEither) {
    const QTemporaryDir elsewhere("/dev/shm/velmora-XXXXXX");
    if (!elsewhere.isValid())
        GTEST_SKIP() << "There is no second file system.";
    const QString file = Sandbox::write("file", "mine");
    EXPECT_FALSE(Files::moveWithoutReplacing(file, Sandbox::write(elsewhere.filePath("taken"), "theirs")));
    EXPECT_TRUE(Files::moveWithoutReplacing(file, elsewhere.filePath("free")));
    EXPECT_EQ(Sandbox::read(elsewhere.filePath("taken")) + Sandbox::read(elsewhere.filePath("free")), "theirsmine");
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_FALSE(QFile::exists(file));
}

TEST(Files, WritesPrivatelyAndReportsFailure) {
    ASSERT_TRUE(Files::write(Sandbox::path("a/b/file"), "x", Files::Access::ownerOnly));
    EXPECT_FALSE(QFile::permissions(Sandbox::path("a/b/file")) & (QFile::ReadGroup | QFile::ReadOther));
    EXPECT_FALSE(Files::write(Sandbox::path("a/b/file/below"), "x"));
}

TEST(Files, ReadsNeitherPipesNorHugeFiles) {
    ASSERT_EQ(mkfifo(qPrintable(Sandbox::path("pipe")), 0600), 0);
    EXPECT_FALSE(Files::read(Sandbox::path("pipe")));
    EXPECT_FALSE(Files::read(Sandbox::write("big", "12345"), 4));
}

TEST(Files, ASafeNameStaysInItsFolder) {
    EXPECT_EQ(Files::safeName("../../etc/pass\nwd", "x"), "etc pass wd");
    EXPECT_EQ(Files::safeName(" -rf", "x"), "rf");
    EXPECT_EQ(Files::safeName("..", "Untitled"), "Untitled");
    EXPECT_EQ(Files::safeName(QString("é").repeated(300), "x").toUtf8().size(), 200);
}
