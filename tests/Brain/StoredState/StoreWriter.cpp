// Writes one kind of stored state in a loop until it is killed, printing the number of each write that was reported
// done. The test that starts it checks, after the kill, that the stores still hold at least that much.
//
//   StoreWriter memory FOLDER   exchanges and profile facts of the second brain
//   StoreWriter queue FOLDER    rows of the upload queue
//   StoreWriter files           a note that grows, and calendar events
//   StoreWriter moves FOLDER    the loose files of the folder, tidied one move at a time
//   StoreWriter reviews FOLDER  beta reviews that no receiver takes, so that they wait on this computer
//   StoreWriter organizer FOLDER  new folders of loose files, each tidied by the organizer and logged

#include "Brain/SecondBrain/SecondBrainService.h"
#include "Cloud/BetaReviewService.h"
#include "Cloud/PendingUploadQueue.h"
#include "Evaluation/TrainingEvaluationLogger.h"
#include "Platform/Calendar/CalendarFiles.h"
#include "Platform/Defaults/Defaults.h"
#include "Platform/Deployment/Deployment.h"
#include "Settings/AppSettings.h"
#include "Settings/KeychainStore.h"
#include "Settings/ServiceAddresses.h"
#include "Settings/SupabaseConfig.h"
#include "Support/HttpClient.h"
#include "Tools/Apps/NoteFiles.h"
#include "Tools/Files/FileOrganizerService.h"
#include "Tools/Files/OrganizationPlan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUrl>

#include <cstdio>

namespace {

/// The stored settings and the backend's configuration that the stores are made with, kept in the folder.
struct Stored {
    explicit Stored(const QString& folder) : defaults(folder + "/defaults.json") {}

    Defaults defaults;
    const Deployment deployment;
    KeychainStore keychain{defaults};
    const ServiceAddresses addresses{defaults};
    const SupabaseConfig config{addresses, deployment, keychain};
};

void report(qsizetype count) {
    std::printf("%lld\n", static_cast<long long>(count));
    std::fflush(stdout);
}

int writeMemory(const QString& folder) {
    Defaults defaults(folder + "/defaults.json");
    SecondBrainService memory(defaults, folder + "/brain");
    memory.setEnabled(true);
    for (auto count = memory.conversationHistory().size() + 1;; ++count) {
        if (!memory.recordCompletedTurn(QString("question %1").arg(count), QString("answer %1").arg(count),
                                        AssistantMode::assistant, "Velmora") ||
            !memory.addProfileFact(ProfileFactCategory::projects, QString("fact %1").arg(count)))
            return 1;
        report(count);
    }
}

int writeQueue(const QString& folder) {
    Stored stored(folder);
    auto& [defaults, deployment, keychain, addresses, config] = stored;
    HttpClient http;
    PendingUploadQueue queue(defaults, {http, config});
    for (auto count = queue.items().size() + 1;; ++count) {
        queue.enqueueWithoutFlush({.userName = QString("row %1").arg(count)});
        if (!defaults.flush())
            return 1;
        report(count);
    }
}

int writeReviews(const QString& folder) {
    Stored stored(folder);
    auto& [defaults, deployment, keychain, addresses, config] = stored;
    HttpClient http;
    BetaReviewService reviews({.defaults = defaults,
                               .keychain = keychain,
                               .session = http,
                               .config = config,
                               .webhookURL = [] { return QString(); },
                               .csvPath = folder + "/reviews.csv",
                               .appVersion = "1.0.0"});
    for (auto count = reviews.pendingReviews().size() + 1;; ++count) {
        const auto status = QCoro::waitFor(reviews.submitReview({.reviewText = QString("review %1").arg(count)}));
        if (!status.contains("saved to beta_reviews.csv") || !defaults.flush())
            return 1;
        report(count);
    }
}

int writeFiles() {
    const QDateTime start(QDate(2030, 1, 1), QTime(9, 0));
    for (qsizetype count = 1;; ++count) {
        if (!NoteFiles::append("Kill log", QString("line %1").arg(count)) ||
            !CalendarFiles::addEvent(QString("event %1").arg(count), {}, start, start.addSecs(1800)))
            return 1;
        report(count);
    }
}

int makeMoves(const QString& folder) {
    const auto plan = OrganizationPlan::scan(QUrl::fromLocalFile(folder), {});
    if (!plan)
        return 1;
    qsizetype count = 0;
    for (const auto& move : plan->operations) {
        if (!OrganizationPlan::perform(move))
            return 1;
        report(++count);
    }
    return 0;
}

int organize(const QString& folder) {
    Stored stored(folder);
    auto& [defaults, deployment, keychain, addresses, config] = stored;
    const AppSettings settings(defaults, keychain, config, addresses, deployment);
    TrainingEvaluationLogger logger(defaults);
    FileOrganizerService organizer(settings, defaults, logger);
    const auto done = QDir(folder).entryList({"run *"}, QDir::Dirs).size();
    for (auto count = done + 1;; ++count) {
        const QString run = QString("%1/run %2").arg(folder).arg(count);
        QDir().mkpath(run);
        for (const auto* name : {"a.pdf", "b.png", "c.txt", "d.mp3"}) {
            QFile file(run + '/' + name);
            if (!file.open(QIODevice::WriteOnly) || file.write(name) < 0)
                return 1;
        }
        const auto plan =
            QCoro::waitFor(organizer.buildOrganizationPlan(QUrl::fromLocalFile(run), {}, /*dryRun=*/false));
        if (!plan)
            return 1;
        const auto applied = QCoro::waitFor(organizer.applyOrganizationPlan(*plan));
        if (!applied.hasBeenApplied || !defaults.flush())
            return 1;
        report(count);
    }
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    const QString mode = argc > 1 ? argv[1] : "";
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (mode == "memory")
        return writeMemory(folder);
    if (mode == "queue")
        return writeQueue(folder);
    if (mode == "reviews")
        return writeReviews(folder);
    if (mode == "files")
        return writeFiles();
    if (mode == "moves")
        return makeMoves(folder);
    if (mode == "organizer")
        return organize(folder);
    return 2;
}
