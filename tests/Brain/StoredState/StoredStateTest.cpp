// Each store is written in a loop by a child process that is killed at a random moment, again and again. After every
// kill the stores must decode, hold at least what the child reported written, and keep every file in one place.

#include "Brain/SecondBrain/SecondBrainService.h"
#include "Cloud/BetaReviewService.h"
#include "Cloud/PendingUploadQueue.h"
#include "Evaluation/TrainingEvaluationLogger.h"
#include "Platform/Calendar/CalendarFiles.h"
#include "TestSupport/TestSettings.h"
#include "TestSupport/Testing.h"
#include "Tools/Apps/NoteFiles.h"
#include "Tools/Files/FileOrganizerService.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <random>

namespace {

// A given seed repeats the delays that were drawn, though not how far the child gets within them.
// Text that is not a number reads as 0.
unsigned killSeed() {
    if (const auto given = qEnvironmentVariable("VELMORA_KILL_SEED"); !given.isEmpty())
        return given.toUInt();
    return std::random_device{}();
}

/// Starts the writer, lets it work for a random while and kills it. Gives the last count it reported, or nothing when
/// it ended by itself before the kill.
struct Killer {
    // Seeded once per test, so that successive rounds draw different delays from one sequence.
    std::mt19937 random{killSeed()};
    int kills = 0;
    long long mostReported = 0;

    std::optional<qsizetype> round(const QStringList& arguments) {
        QProcess writer;
        writer.start(Sandbox::buildPath("test/StoreWriter"), arguments);
        EXPECT_TRUE(writer.waitForStarted(60'000));
        // The delay starts at the child's first output, so the time it needs to start up does not
        // use up the random part.
        writer.waitForReadyRead(60'000);
        QThread::usleep(std::uniform_int_distribution(0, 30'000)(random));
        // Has to be read before the kill, because after the wait below the process is no longer
        // running.
        const bool wasRunning = writer.state() == QProcess::Running;
        writer.kill(); // SIGKILL
        writer.waitForFinished();
        kills += wasRunning;
        // The writer flushes each number together with its line break, so the last line is the
        // newest report. Empty output still splits into one empty item, which reads as 0.
        const auto lines = writer.readAllStandardOutput().trimmed().split('\n');
        if (!wasRunning && writer.exitCode() != 0)
            ADD_FAILURE() << "the writer failed: " << writer.readAllStandardError().toStdString();
        if (!wasRunning)
            return std::nullopt;
        mostReported = std::max(mostReported, lines.last().toLongLong());
        return lines.last().toLongLong();
    }
};

// "question 12" gives 12, and so does a path that ends in "run 12". Text without a number at its
// end gives 0.
qsizetype numberAtEnd(const QString& text) {
    return text.section(' ', -1).toLongLong();
}

// A store that cannot decode a file moves it to a name with "unreadable" in it. Finding one after
// a kill means that a write was not all or nothing.
void expectNothingSetAside(const QString& folder) {
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        EXPECT_THAT(files.next(), testing::Not(HasText("unreadable")));
}

// The folder outlives the rounds of a test, so a new child carries on from what the killed one
// left behind.
struct StoredState : testing::Test {
    Killer killer;
    QString folder = Sandbox::path("stores");

    // Prints how many rounds really ended in a kill, since a child that finished early has tested
    // nothing of the kind.
    ~StoredState() override {
        std::printf("%d kills, at most %lld writes reported before one\n", killer.kills, killer.mostReported);
        if (HasFailure())
            std::printf("VELMORA_KILL_SEED replays it\n");
    }
};

constexpr int rounds = 12;

TEST_F(StoredState, MemoryKeepsEveryReportedExchangeAndFact) {
    for (int round = 0; round < rounds; ++round) {
        const auto written = killer.round({"memory", folder});
        // The paths must be those that the writer uses, or the test would open empty stores.
        Defaults defaults(folder + "/defaults.json");
        const SecondBrainService memory(defaults, folder + "/brain");
        ASSERT_FALSE(memory.conversationHistory().isEmpty());
        ASSERT_FALSE(memory.profile().facts.isEmpty());
        // At least, not exactly: the child may have finished a write and been killed before it
        // printed the number.
        if (written) {
            EXPECT_GE(numberAtEnd(memory.conversationHistory().first().userPrompt), *written) << "round " << round;
            // The writer stores the exchange, then the fact, then reports. A kill in between
            // leaves the exchange one ahead, so each is compared with the report and not with the
            // other.
            EXPECT_GE(numberAtEnd(memory.profile().facts.first().fact), *written) << "round " << round;
        }
        // Newest first, with no gap.
        const auto& history = memory.conversationHistory();
        // Neighbours must differ by one, such as 7 and then 6. A lost or doubled exchange breaks
        // the chain even if the newest one is right.
        for (qsizetype at = 1; at < history.size(); ++at)
            ASSERT_EQ(numberAtEnd(history[at - 1].userPrompt), numberAtEnd(history[at].userPrompt) + 1);
        expectNothingSetAside(folder);
    }
}

TEST_F(StoredState, TheUploadQueueKeepsEveryReportedRow) {
    for (int round = 0; round < rounds; ++round) {
        const auto written = killer.round({"queue", folder});
        // Lends the queue a client and a configuration; the rows themselves come from the folder's
        // own defaults.
        TestSettings stored;
        Defaults defaults(folder + "/defaults.json");
        const PendingUploadQueue queue(defaults, {stored.http, stored.config});
        const auto& items = queue.items();
        // A child that ended by itself gives no count, and then at least one row is still
        // expected.
        ASSERT_GE(items.size(), written.value_or(1)) << "round " << round;
        // Rows are held oldest first and the writer resumes at the size plus one, so item 0 is
        // "row 1". One lost or repeated row would shift all that follow.
        for (qsizetype at = 0; at < items.size(); ++at)
            ASSERT_EQ(items[at].payload.userName, QString("row %1").arg(at + 1));
        expectNothingSetAside(folder);
    }
}

TEST_F(StoredState, ReviewsWaitingToBeSentSurviveInTheStoreAndTheFile) {
    qsizetype heldBefore = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto written = killer.round({"reviews", folder});
        TestSettings stored;
        Defaults defaults(folder + "/defaults.json");
        // With an empty webhook address the reviews stay pending, so the store can be counted
        // after the kill.
        const BetaReviewService reviews({.defaults = defaults,
                                         .keychain = stored.keychain,
                                         .session = stored.http,
                                         .config = stored.config,
                                         .webhookURL = [] { return QString(); },
                                         .csvPath = folder + "/reviews.csv",
                                         .appVersion = "1.0.0"});
        const auto& pending = reviews.pendingReviews();
        ASSERT_GE(pending.size(), written.value_or(1)) << "round " << round;
        // This also proves that the pending reviews are exactly 1 to N, which the check of the
        // file below builds on.
        for (qsizetype at = 0; at < pending.size(); ++at)
            ASSERT_EQ(pending[at].answers.reviewText, QString("review %1").arg(at + 1));
        // Each line is whole, each reported review is in the file, and each review in the file is also waiting in the
        // store, so it is sent after the kill. One killed before it was reported can be in the store and not in the
        // file.
        static const QRegularExpression line(R"(^[0-9A-F-]{36},[^,]+,,,5,,,,review (\d+),1\.0\.0$)");
        const auto lines = QString::fromUtf8(Sandbox::read(folder + "/reviews.csv")).split('\n', Qt::SkipEmptyParts);
        QSet<qsizetype> inFile;
        // Starts at 1 to pass over the heading line.
        for (qsizetype at = 1; at < lines.size(); ++at) {
            const auto match = line.match(lines[at]);
            ASSERT_TRUE(match.hasMatch()) << lines[at].toStdString();
            inFile.insert(match.captured(1).toLongLong());
            // As the store holds 1 to N without a gap, a number no greater than N is known to be
            // waiting there too.
            ASSERT_LE(match.captured(1).toLongLong(), pending.size()) << lines[at].toStdString();
        }
        // What this round reported begins after what the store held when it began.
        for (qsizetype count = heldBefore + 1; count <= written.value_or(0); ++count)
            ASSERT_TRUE(inFile.contains(count)) << "review " << count << ", round " << round;
        // Set last, because the loop above needs the count from before this round. With 5 held
        // then and 9 reported now, it looks for 6 to 9 in the file; review 5 may be in the store
        // alone.
        heldBefore = pending.size();
        // Looks at the names of the keys, since the reviews are stored as values in the defaults
        // and not as files of their own.
        EXPECT_THAT(defaults.keys().join(' '), testing::Not(HasText("unreadable")));
    }
}

TEST_F(StoredState, NotesAndEventsKeepEveryReportedWrite) {
    // The writer puts all its events at nine on this day, so a window of one day takes them all
    // in.
    const QDateTime day(QDate(2030, 1, 1), QTime(0, 0));
    for (int round = 0; round < rounds; ++round) {
        // Each round starts afresh, so that what is counted is this round's.
        QDir(NoteFiles::folder()).removeRecursively();
        QDir(CalendarFiles::eventsFolder()).removeRecursively();
        // The writer counts from 1 in each run, so lines left by a longer earlier round would pass
        // for this one's.
        const auto written = killer.round({"files"});
        const auto note = QString::fromUtf8(Sandbox::read(NoteFiles::folder() + "/Kill log.md"));
        const auto events = CalendarFiles::eventsBetween(day, day.addDays(1));
        ASSERT_TRUE(events);
        const qsizetype floor = written.value_or(1);
        for (qsizetype count = 1; count <= floor; ++count) {
            ASSERT_THAT(note, HasText(QString("line %1\n").arg(count))) << "round " << round;
            ASSERT_TRUE(events->contains(QString("event %1").arg(count))) << "round " << round;
        }
        expectNothingSetAside(NoteFiles::folder());
        expectNothingSetAside(CalendarFiles::eventsFolder());
    }
}

TEST_F(StoredState, EveryMovedFileIsInExactlyOnePlace) {
    const QStringList kinds{"pdf", "png", "txt", "zip", "mp3", "swift"};
    constexpr int fileCount = 3000;
    // Each file holds its own number, so that its content can be checked against its name wherever
    // it ends up.
    for (int at = 0; at < fileCount; ++at)
        Sandbox::write(QString("%1/file %2.%3").arg(folder).arg(at).arg(kinds[at % kinds.size()]),
                       QByteArray::number(at));
    qsizetype moved = 0;
    // Goes on for up to 24 rounds, but stops once no loose file is left to move.
    for (int round = 0; round < rounds * 2; ++round) {
        const auto written = killer.round({"moves", folder});
        QHash<QString, int> places;
        qsizetype loose = 0;
        QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QFileInfo file(files.next());
            // The names are unique at the start. A file left in both its old and its new place
            // counts 2, and a lost one makes the number of names fall short.
            ++places[file.fileName()];
            loose += file.absolutePath() == folder;
            // "file 12.pdf" must contain 12, which would catch a file that was cut off on its way
            // or swapped with another.
            ASSERT_EQ(Sandbox::read(file.filePath()), file.completeBaseName().section(' ', -1).toUtf8());
        }
        ASSERT_EQ(places.size(), fileCount) << "round " << round;
        for (const auto& [name, count] : places.asKeyValueRange())
            ASSERT_EQ(count, 1) << name.toStdString();
        // The writer's count begins anew in each run, so it is added to what was gone before. With
        // 400 moved earlier and 250 reported, at least 650 must have left the top folder.
        EXPECT_GE(fileCount - loose, moved + written.value_or(0)) << "round " << round;
        // Taken from the disk and not from the report, because a last move may have been made
        // without being reported.
        moved = fileCount - loose;
        if (loose == 0)
            break;
    }
}

TEST_F(StoredState, TheOrganizerLogsEveryReportedRunAndLosesNoFile) {
    // In alphabetical order, to match the sorted list of what is found.
    const QStringList names{"a.pdf", "b.png", "c.txt", "d.mp3"};
    // Kept across rounds: a folder cut short stays incomplete, while later reports pass its number
    // and would no longer excuse it.
    QSet<QString> cutShort;
    for (int round = 0; round < rounds; ++round) {
        const auto written = killer.round({"organizer", folder});
        TestSettings stored;
        Defaults defaults(folder + "/defaults.json");
        TrainingEvaluationLogger logger(defaults);
        const FileOrganizerService organizer(stored.settings, defaults, logger);
        const auto& log = organizer.activityLog();
        ASSERT_FALSE(log.isEmpty()) << "round " << round;
        // The newest run is first in the log, and its folder's path ends in the run's number.
        if (written)
            EXPECT_GE(numberAtEnd(log.first().targetDirectoryPath), *written) << "round " << round;
        for (const auto& run : QDir(folder).entryInfoList({"run *"}, QDir::Dirs)) {
            QStringList found;
            // Subfolders are searched too, because organizing moves the files into folders within
            // the run.
            QDirIterator files(run.filePath(), QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext())
                found.append(QFileInfo(files.next()).fileName());
            found.sort();
            // A folder past the last reported run may have been cut short while its files were written.
            if (found != names && numberAtEnd(run.fileName()) > written.value_or(0))
                cutShort.insert(run.fileName());
            // After a report of 7, an incomplete "run 8" is excused, but an incomplete "run 7"
            // fails here.
            if (!cutShort.contains(run.fileName()))
                EXPECT_EQ(found, names) << run.fileName().toStdString();
        }
        EXPECT_THAT(defaults.keys().join(' '), testing::Not(HasText("unreadable")));
    }
}

} // namespace
