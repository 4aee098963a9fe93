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

namespace {

/// The permission bits, as `ls` and `find -printf %m` show them.
int modeOf(const QString& path) {
    struct stat status{};
    return lstat(qPrintable(path), &status) == 0 ? static_cast<int>(status.st_mode & 07777) : -1;
}

} // namespace

TEST(Files, WritesPrivatelyAndReportsFailure) {
    ASSERT_TRUE(Files::write(Sandbox::path("a/b/file"), "x", Files::Access::ownerOnly));
    EXPECT_EQ(modeOf(Sandbox::path("a/b/file")), 0600);
    EXPECT_EQ(modeOf(Sandbox::path("a")), 0700) << "its folders were made for it";
    EXPECT_EQ(modeOf(Sandbox::path("a/b")), 0700);
    EXPECT_FALSE(Files::write(Sandbox::path("a/b/file/below"), "x"));
}

TEST(Files, PrivateFoldersAreMadeClosedAndOpenOnesAreClosed) {
    ASSERT_TRUE(Files::makePrivateFolder(Sandbox::path("cache/Velmora/Prompts")));
    EXPECT_EQ(modeOf(Sandbox::path("cache")), 0700);
    EXPECT_EQ(modeOf(Sandbox::path("cache/Velmora/Prompts")), 0700);
    ASSERT_TRUE(
        Files::makeFolderWithin(Sandbox::path("data"), Sandbox::path("data/Brains/nimbel"), Files::Access::ownerOnly));
    EXPECT_EQ(modeOf(Sandbox::path("data")), 0700);
    EXPECT_EQ(modeOf(Sandbox::path("data/Brains/nimbel")), 0700);
    EXPECT_FALSE(Files::makePrivateFolder(Sandbox::write("plain", "a file")));

    // As an earlier version left them: open folders and files, a program, and a link to a folder of someone else's.
    const QString root = Sandbox::path("state/Velmora");
    QDir().mkpath(root + "/Speech/whisper-base");
    QDir().mkpath(Sandbox::path("shared"));
    const QString prompt = Sandbox::write(root + "/Speech/whisper-base/kept.bin", "tokens");
    const QString program = Sandbox::write(root + "/run", "#!/bin/sh");
    ASSERT_TRUE(QFile::link(Sandbox::path("shared"), root + "/Shared"));
    for (const auto& [path, mode] : {std::pair{root, 0755},
                                     {root + "/Speech", 0775},
                                     {prompt, 0644},
                                     {program, 0755},
                                     {Sandbox::path("shared"), 0755}})
        ASSERT_EQ(chmod(qPrintable(path), static_cast<mode_t>(mode)), 0);

    ASSERT_TRUE(Files::makePrivateFolder(root));
    EXPECT_EQ(modeOf(root), 0700);
    Files::closeToOthers(root);
    for (const auto& [path, mode] : {std::pair{root + "/Speech", 0700},
                                     {root + "/Speech/whisper-base", 0700},
                                     {prompt, 0600},
                                     {program, 0700},
                                     {Sandbox::path("shared"), 0755}})
        EXPECT_EQ(modeOf(path), mode) << path.toStdString();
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
