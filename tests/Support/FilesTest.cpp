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

TEST(Files, AFolderIsMadeOnlyWhereNoLinkLeadsOutOfItsRoot) {
    const QString root = Sandbox::path("data");
    QDir().mkpath(Sandbox::path("elsewhere/inner"));
    QDir().mkpath(root);
    QFile::link(Sandbox::path("elsewhere"), root + "/Linked");
    Sandbox::write(root + "/Plain", "a file");

    EXPECT_TRUE(Files::makeFolderWithin(root, root + "/Speech/whisper-base"));
    EXPECT_TRUE(QFileInfo(root + "/Speech/whisper-base").isDir());
    EXPECT_TRUE(Files::makeFolderWithin(root, root));
    for (const auto& [path, reason] : {
             std::pair{root + "/Linked", root + "/Linked is a link to another place"},
             {root + "/Linked/inner/model", root + "/Linked is a link to another place"},
             {root + "/Plain/model", root + "/Plain is not a folder"},
             {root + "/../elsewhere", "is not inside"},
             {Sandbox::path("elsewhere"), "is not inside"},
         }) {
        const auto made = Files::makeFolderWithin(root, path);
        ASSERT_FALSE(made) << path;
        EXPECT_THAT(made.error().message, HasText(reason));
    }
    EXPECT_FALSE(QFile::exists(Sandbox::path("elsewhere/inner/model")));

    // The root itself may be a link, as a data folder on another disk is.
    QFile::link(root, Sandbox::path("data-link"));
    EXPECT_TRUE(Files::makeFolderWithin(Sandbox::path("data-link"), Sandbox::path("data-link/Brains/nimbel")));
    EXPECT_TRUE(QFileInfo(root + "/Brains/nimbel").isDir());
}
