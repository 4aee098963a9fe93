#include "Support/Async.h"
#include "TestSupport/Testing.h"
#include "UI/Onboarding/RecentEngineLines.h"

#include <QSignalSpy>

namespace {

QCoro::Task<QString> found(QString value) {
    co_await Async::sleep(0ms);
    co_return value;
}

QStringList shown(const RecentEngineLines& lines, RecentEngineLines::Role role) {
    QStringList texts;
    for (int row = 0; row < lines.rowCount(); ++row)
        texts.append(lines.data(lines.index(row), role).toString());
    return texts;
}

} // namespace

TEST(RecentEngineLines, ShowsTheLastFourAndALineProbedAgainKeepsItsRow) {
    QString voice = "until it is here";
    QList<EngineStep> steps;
    for (const QString key : {"chip", "memory", "disk", "brain", "ears"})
        steps.append({key, "Checking " + key + "…", [key] { return found(key + " found"); }});
    steps.append({"voice", "Checking voice…", [&voice] { return found(voice); }, true});
    EngineBootstrapper engine({}, steps, 1ms);
    RecentEngineLines lines;
    lines.setBootstrapper(&engine);
    await(engine.run());
    EXPECT_EQ(shown(lines, RecentEngineLines::keyRole), (QStringList{"disk", "brain", "ears", "voice"}));

    QSignalSpy inserted(&lines, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&lines, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&lines, &QAbstractItemModel::dataChanged);
    voice = "speaker ready";
    engine.refresh({"voice"});
    ASSERT_TRUE(waitUntil([&] { return shown(lines, RecentEngineLines::valueRole).last() == "speaker ready"; }));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().first().value<QModelIndex>().row(), 3);
    EXPECT_EQ(inserted.count() + removed.count(), 0) << "the row stays, and only its text changes";
}
