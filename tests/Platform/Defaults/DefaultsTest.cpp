/*
 * Checks the defaults store on a real file in the sandbox, through merging writers, unusable
 * contents, a failed write and a writer killed at varying moments. Results are read from the file
 * or through a fresh Defaults, so they show what reached the disk.
 */
#include "Platform/Defaults/Defaults.h"

#include "TestSupport/Testing.h"

#include <QDir>
#include <QProcess>
#include <QThread>

namespace {

QString file() {
    return Sandbox::path("config/defaults.json");
}

} // namespace

TEST(Defaults, StoresJsonValuesInAPrivateFileAndMergesWithOtherWriters) {
    const QJsonObject record{{"list", QJsonArray{1, "two", QJsonValue::Null}}, {"rate", 0.25}};
    {
        Defaults first(file());
        Defaults second(file());
        first.set("velmora.record", record);
        first.set("gone", true);
        ASSERT_TRUE(first.flush());
        first.remove("gone");
        // Neither this change nor the removal is flushed by hand: both are written as the objects
        // leave the block, `second` first.
        second.set("flag", true);
    }
    EXPECT_EQ(Json::parseObject(Sandbox::read(file())), (QJsonObject{{"flag", true}, {"velmora.record", record}}));
    EXPECT_FALSE(QFile::permissions(file()) & (QFile::ReadGroup | QFile::ReadOther));
    EXPECT_EQ(Defaults(file()).string("flag", "fallback"), "fallback");
}

TEST(Defaults, KeepsAnUnreadableFileAside) {
    // One is JSON cut off midway, the other valid JSON that is not an object.
    for (const QByteArray contents : {R"({"a": tr)", "[1, 2]"}) {
        Sandbox::resetHome();
        Sandbox::write(file(), contents);
        Defaults defaults(file());
        EXPECT_THAT(defaults.keys(), testing::IsEmpty());
        defaults.set("b", 1);
        ASSERT_TRUE(defaults.flush());
        const auto aside = QDir(Sandbox::path("config")).entryInfoList({"*unreadable*"});
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(Sandbox::read(aside.first().filePath()), contents);
    }
}

TEST(Defaults, ReportsAFailedWriteAndTriesAgain) {
    Sandbox::write("config", "a file where the folder belongs");
    Defaults defaults(file());
    defaults.set("a", 1);
    EXPECT_FALSE(defaults.flush());
    // With the obstacle gone, the same pending change is written without being set again.
    QFile::remove(Sandbox::path("config"));
    EXPECT_TRUE(defaults.flush());
    EXPECT_EQ(Defaults(file()).number("a"), 1);
}

TEST(Defaults, SurvivesBeingKilledInMidWrite) {
    // The bulk lengthens each write, so a kill is likelier to land inside one.
    Defaults(file()).set("ballast", QString(200'000, 'x'));
    for (int round = 0; round < 15; ++round) {
        QProcess writer;
        writer.start(Sandbox::buildPath("test/DefaultsWriter"), {file()});
        ASSERT_TRUE(writer.waitForReadyRead(60'000));
        QThread::usleep(round * 700);
        writer.kill();
        writer.waitForFinished();

        const Defaults survivor(file());
        // A number is printed after its flush, so a kill between the two leaves the file ahead of
        // the last printed number.
        EXPECT_GE(survivor.number("count"), writer.readAll().trimmed().split('\n').last().toInt());
        EXPECT_EQ(survivor.string("ballast").size(), 200'000);
    }
}
