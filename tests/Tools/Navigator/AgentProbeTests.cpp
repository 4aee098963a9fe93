/*
 * Feeds made-up agent files to the transcript parser and to the session and quota probes. The
 * transcript tests pass a path straight to parseTranscriptTail, while the others call the collect
 * functions, which look for the database, lock files and quota file themselves. A session counts
 * as live while the file returned by holdLock stays open, so a test has to keep that result for as
 * long as it needs the session.
 */
#include "Tools/Navigator/NavigatorRig.h"
#include "Tools/Navigator/Probes.h"
#include "Tools/Navigator/TranscriptTail.h"

#include <QProcess>

using namespace AgentFiles;

namespace {

// A planner step that waits for the user's consent. Tests append further lines to it, or place it
// at the end of a long transcript.
const QByteArray waitingStep =
    R"({"type":"PLANNER_RESPONSE","status":"WAITING","tool_calls":[{"name":"run_command"}]})";

// The second argument of parseTranscriptTail tells whether the session is live. Without a live
// process "running" turns into "finished", but a pending approval stays pending.
TEST(Transcript, TellsWhatALiveSessionIsDoing) {
    using enum SessionRunState;
    struct Case {
        QByteArray lines;
        SessionRunState state;
        QString detail;
    };
    // An answer counts once it is complete and not blank: after the waiting step, a line cut off
    // at "ye" or a content of one space still needs approval, while "yes" makes the tool run. A
    // stray 7 in the list of tool calls gives "finished" instead of "grep".
    const QList<Case> cases{
        {"", finished, ""},
        {R"({"status":"RUNNING"})", running, "Processing turn"},
        {R"({"type":"PLANNER_RESPONSE","tool_calls":[{"tool_name":"grep"}]})", running, "grep"},
        {R"({"type":"PLANNER_RESPONSE","tool_calls":[{"name":"grep"},7]})", finished, ""},
        {waitingStep, needsApproval, "Tool call is waiting for user approval (run_command)."},
        {waitingStep + "\n{\"type\":\"USER_INPUT\",\"content\":\"ye", needsApproval, "(run_command)"},
        {waitingStep + "\n" + R"({"type":"USER_INPUT","content":" "})", needsApproval, "(run_command)"},
        {waitingStep + "\n" + R"({"type":"USER_INPUT","content":"yes"})", running, "run_command"},
        {R"({"type":"PLANNER_RESPONSE","tool_calls":[{"name":"ask_question"}]})", needsApproval, "multiple-choice"},
        {R"({"type":"PLANNER_RESPONSE","tool_calls":[{"args":{"RequestFeedback":true}}]})", needsApproval, "'Proceed'"},
    };
    for (const auto& [lines, state, detail] : cases) {
        SCOPED_TRACE(lines.toStdString());
        const QString path = writeTranscript("a", lines);
        const auto session = parseTranscriptTail(path, true);
        EXPECT_EQ(session.runState, state);
        // The approval prompt takes precedence and the active tool is the fallback, so one
        // expected text serves both states.
        EXPECT_THAT(session.approvalPrompt.value_or(session.activeToolOrTask.value_or("")), HasText(detail));
        EXPECT_EQ(parseTranscriptTail(path, false).runState, state == running ? finished : state);
    }
}

TEST(Transcript, CleansAndShortensWhatWasSaid) {
    // The doubled backslash leaves a JSON newline escape in the file. The x stands outside the
    // request tags and must not reach the prompt, and of the 200 letters 140 remain, followed by
    // an ellipsis.
    const QByteArray request = "x<USER_REQUEST>\\n" + QByteArray(200, 'a') + "</USER_REQUEST>";
    const auto session = parseTranscriptTail(
        writeTranscript("a", R"({"type":"USER_INPUT","step_index":12,"content":")" + request + "\"}\n" +
                                 R"({"type":"PLANNER_RESPONSE","created_at":"2026","content":"```py\nx = 1\n```"})"),
        false);
    EXPECT_EQ(session.lastUserPrompt, QString(140, 'a') + "…");
    EXPECT_EQ(session.lastAssistantSnippet, "x = 1");
    // step_index counts from zero, so index 12 means thirteen steps.
    EXPECT_EQ(session.stepCount, 13);
    EXPECT_EQ(session.lastModified, "2026");
}

TEST(Transcript, AHugeOneWhoseTailStartsInsideACharacterIsRead) {
    // The euro sign takes three bytes in UTF-8. Adding zero, one or two spaces at the end moves a
    // tail of fixed length through all three positions within the character.
    for (const char* padding : {"", " ", "  "}) {
        QFile file(writeTranscript("a", {}));
        // Seeking to 5 GiB before writing leaves a hole, so the test writes little, yet the file
        // is too large for 32-bit offsets and for loading whole.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.seek(5LL << 30));
        file.write(QByteArray("€").repeated(50'000) + '\n' + waitingStep + padding);
        file.close();
        EXPECT_TRUE(parseTranscriptTail(file.fileName(), true).needsApproval());
    }
}

TEST(Sessions, WaitingComesBeforeLiveBeforeRecentAndNothingIsWritten) {
    // The id with path parts has the newest time, 99. It would stand before "new" if it were
    // accepted, so the check of the third place also shows that it is dropped. The char(10) puts a
    // line break in the title, which must come back as a space.
    QStringList rows{"('../../escape', 'Bad', 1, '99')", "('new', 'A ||| B' || char(10) || 'C', 7, '98')"};
    for (int index = 10; index < 25; ++index)
        rows.append(QString("('s%1', NULL, NULL, '%1')").arg(index));
    writeSummaries(rows.join(','));
    writeTranscript("s20", waitingStep);
    // This lock is held to the end of the test, while the next one is released at once and leaves
    // a file that nobody has open. Such a file must not make a session live.
    const auto lock = holdLock("0123456789");
    holdLock("abandoned").reset();

    const auto sessions = Probes::collectAntigravitySessions();
    ASSERT_EQ(sessions.size(), 8);
    EXPECT_EQ(sessions[0].conversationID, "s20");
    EXPECT_EQ(sessions[0].title, "Untitled Session");
    // The locked session has no row in the database, so its title is made from the first eight
    // characters of its id.
    EXPECT_EQ(sessions[1].title, "Session 01234567");
    // The test process itself holds the lock file open, so its own pid is the one reported.
    EXPECT_EQ(sessions[1].pid, QCoreApplication::applicationPid());
    EXPECT_EQ(sessions[2], (AntigravitySessionStatus{.conversationID = "new",
                                                     .title = "A ||| B C",
                                                     .stepCount = 7,
                                                     .lastModified = "98",
                                                     .lastAssistantSnippet = "Session idle."}));
    // Reading a WAL database in the ordinary way creates this side file, so its absence shows that
    // the probe left nothing beside the database.
    EXPECT_FALSE(QFileInfo::exists(database() + "-shm"));
}

TEST(Sessions, ADatabaseInUseIsReadAndALockedOrCorruptOneIsLeftOut) {
    const auto lock = holdLock("live");
    writeSummaries("('old', 'Old', 1, '1')");
    QProcess agent;
    agent.start("sqlite3", {database()});
    const auto execute = [&agent](const QByteArray& sql) {
        // The word "done" is printed after the statement before it has run, so waiting for it
        // keeps the probe from looking too early.
        agent.write(sql + "; SELECT 'done';\n");
        ASSERT_TRUE(waitUntil([&] { return agent.readAll().contains("done"); }));
    };
    execute("INSERT INTO conversation_summaries VALUES ('new', 'New', 1, '2')");
    // The new row is committed but still in the write-ahead log while sqlite3 is open. Old, new
    // and the live lock make three.
    EXPECT_EQ(Probes::collectAntigravitySessions().size(), 3);

    // The exclusive transaction shuts out other readers, so just the session known from its lock
    // file remains.
    execute("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM conversation_summaries");
    EXPECT_EQ(Probes::collectAntigravitySessions().size(), 1);
    // End of input makes sqlite3 quit and give up its lock before the database file is
    // overwritten.
    agent.closeWriteChannel();
    agent.waitForFinished();

    Sandbox::write(database(), QByteArray(8192, 'x'));
    EXPECT_EQ(Probes::collectAntigravitySessions().size(), 1);
}

TEST(Quota, WhatTheFileLacksIsUnknown) {
    EXPECT_FALSE(Probes::collectAntigravityQuota());
    // JSON that breaks off midway gives the same result as a missing file: no quota at all.
    writeQuota(R"({"tier":{"name")");
    EXPECT_FALSE(Probes::collectAntigravityQuota());

    // A numeric tier holds no name, so the plan is unknown. The fraction 0.123456 becomes 12.35
    // left and 87.65 used, and the empty bucket is taken as the weekly limit with both numbers
    // unset rather than zero.
    writeQuota(R"({"tier":3,"models":[{"id":"m"}],"quota_groups":[
        {"displayName":"Claude and others","buckets":[{"window":"5h","remainingFraction":0.123456},{}]}]})");
    const auto quota = Probes::collectAntigravityQuota().value();
    EXPECT_EQ(quota.planName, "Unknown");
    EXPECT_EQ(quota.activeModel, "Unknown");
    EXPECT_THAT(
        quota.pools,
        testing::ElementsAre(QuotaPoolWindow{"Claude 5.5 & GPT Pool", "5-Hour Limit", 12.35, 87.65, "Rolling window"},
                             QuotaPoolWindow{"Claude 5.5 & GPT Pool", "Weekly Limit", {}, {}, "Rolling window"}));
    EXPECT_THAT(quota.models,
                testing::ElementsAre(ModelQuotaItem{.id = "m", .label = "m", .resetTime = "Rolling window"}));
}

TEST(Quota, AResetTimeBecomesACountdown) {
    const QDateTime now({2026, 3, 1}, {0, 0}, Qt::UTC);
    // Smaller units are cut off, not rounded: 30 seconds give 0m, and 2 days, 5 hours and 10
    // minutes give 2d 5h. Offsets count, so 02:30+01:00 is 01:30 UTC and gives 1h 30m. With a bare
    // date or no time the description is used, from its first "refresh in" on and without the
    // final full stop.
    const QList<std::array<QString, 3>> cases{
        {"2026-03-01T00:00:30Z", "", "Resets in 0m"},
        {"2026-03-01T02:30:00+01:00", "", "Resets in 1h 30m"},
        {"2026-03-01T23:59:59Z", "", "Resets in 23h 59m"},
        {"2026-03-03T05:10:00Z", "", "Resets in 2d 5h"},
        {"2026-02-28T23:59:00Z", "", "Refreshing now"},
        {"2026-03-03", "Quota will refresh in 4 hours.", "Resets in 4 hours"},
        {"", "Will refresh in 2 days, or refresh in 4 hours on Pro.", "Resets in 2 days, or refresh in 4 hours on Pro"},
    };
    for (const auto& [time, description, expected] : cases)
        EXPECT_EQ(Probes::formatResetCountdown(time, description, now), expected);
}

} // namespace
