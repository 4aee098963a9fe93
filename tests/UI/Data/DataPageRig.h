/*
 * Builds what the data page tests stand on: the services the page model reads, sample records for
 * them and a window that shows the page. The services exist before the model, which receives them
 * in one bundle. Samples go in through the services' own calls, except for the call notes, which
 * are plain files in the sandbox.
 */
#pragma once

#include "Brain/Local/TestBrains.h"
#include "Brain/SecondBrain/SecondBrainService.h"
#include "Cloud/PendingUploadQueue.h"
#include "Platform/Appearance/Appearance.h"
#include "TestSupport/RecordingWorkspace.h"
#include "TestSupport/Testing.h"
#include "TestSupport/ViewHarness.h"
#include "Tools/Apps/PermissionManager.h"
#include "Tools/Files/FileOrganizerService.h"
#include "UI/Data/DataDashboardModel.h"

/// A desktop without applications.
struct NoInstalledApps : InstalledApps {
    QList<InstalledApp> all() const override { return {}; }
    std::optional<InstalledApp> find(const QString&) const override { return std::nullopt; }
    std::optional<InstalledApp> defaultFor(const QString&) const override { return std::nullopt; }
    // An empty Result carries no error, so a launch counts as done although nothing starts.
    Result<> launch(const QString&, const QList<QUrl>&) const override { return {}; }
};

/// The data page over real services in the test's home, with nothing in them yet.
struct DataPageRig : TestBrains {
    NoInstalledApps installed;
    PermissionManager permissions{defaults, installed};
    FileOrganizerService organizer{settings, defaults, logger};
    SecondBrainService secondBrain{defaults, Sandbox::path("SecondBrain")};
    PendingUploadQueue uploads{defaults, SupabaseClient{http, config}};
    RecordingWorkspace workspace;
    // Must stay below the other members: its initializer calls services(), which hands them over
    // and so needs them built. What comes from the base class is complete by then.
    DataDashboardModel page{services()};

    DataDashboardServices services() {
        return {
            .settings = settings,
            .brains = manager,
            .permissions = permissions,
            .registry = registry,
            .organizer = organizer,
            .secondBrain = secondBrain,
            .logger = logger,
            .uploads = uploads,
            .workspace = workspace,
            .callNotesFolder = Sandbox::path("Documents/VelmoraCallNotes"),
        };
    }

    /// What a user who has worked with Velmora for a while has: every log full.
    void fill(int exchanges = 40) {
        // Counts down, so with the default argument project 40 stands first in the history and
        // project 1 last.
        QList<ConversationTurnRecord> history;
        for (int number = exchanges; number > 0; --number) {
            history.append(
                {.userPrompt = QString("How do I tidy project %1?").arg(number),
                 .assistantReply = QString("Group the files of project %1 by type, then archive the rest.").arg(number),
                 .brainName = "Velmora Tovan",
                 .tags = {"project", QString("tidy%1").arg(number)}});
        }
        secondBrain.setConversationHistory(history);
        std::ignore = secondBrain.updateProfileHeader("Ada Lovelace", "AI Builder & Creator", "Direct & concise");
        std::ignore = secondBrain.addProfileFact(ProfileFactCategory::workflow, "Uses Notes for every meeting");
        std::ignore = secondBrain.addProfileFact(ProfileFactCategory::projects, "Ships the analytical engine in May");

        // Three runs of 2, 3 and 5 files, the middle one an undo. Whoever leaves undos out arrives
        // at 2 + 5 = 7 files.
        organizer.recordActivityRun(run("Organized 2 files into 2 folders", 2, "organize_all_files"));
        organizer.recordActivityRun(run("Restored 3 files", 3, "undo_move"));
        organizer.recordActivityRun(run("Organized 5 files into 3 folders", 5, "organize_all_files"));

        permissions.setSelectedApps({BundleID::finder, BundleID::notes, "org.gnome.Calculator", "firefox"});
        // Without a flush both records stay in the queue, where the page counts them as waiting.
        uploads.enqueueWithoutFlush({.userName = "Ada"});
        uploads.enqueueWithoutFlush({.userName = "Grace"});
        Sandbox::write("Documents/VelmoraCallNotes/Call_Dentist.md", "# Call");
        // The upper-case extension checks that notes are recognized whatever the case of their
        // ending.
        Sandbox::write("Documents/VelmoraCallNotes/Call_Salon.TXT", "Booked");

        // Nimbel ends up with one valid tool call out of two, a rate of 50%. Tovan gets a Mac
        // control try and a latency but no tool call, so some of its figures have nothing behind
        // them.
        logger.recordToolCallEvaluation(BrainTier::nimbel, "Open Notes", "{}", true, 240);
        logger.recordToolCallEvaluation(BrainTier::nimbel, "Open Notes", "{", false);
        logger.recordFolderSortingRun(BrainTier::nimbel, "organize_all_files", "Sorted");
        logger.recordMacControlAttempt(BrainTier::tovan, true);
        logger.recordFirstTokenLatency(BrainTier::tovan, 180);
        // The notes were written straight to disk, past the services, so the page is told to look
        // at the folder again.
        page.refreshCallNotes();
    }

    // Makes a record without moving a file. The time is the same for every run, so it can't tell
    // two runs apart; the fresh id does.
    static AutonomousFileRunRecord run(const QString& summary, int files, const QString& mode) {
        AutonomousFileRunRecord record{QUuid::createUuid(),
                                       QDateTime(QDate(2026, 3, 5), QTime(14, 7)),
                                       mode,
                                       Sandbox::path("Downloads"),
                                       summary,
                                       files,
                                       {}};
        // Odd numbers get a .pdf name and extension, even ones neither: two files give report-0
        // and report-1.pdf. With files at 0 the record has no items, as for a preview.
        for (int index = 0; index < files; ++index) {
            const QString name = QString("report-%1").arg(index) + (index % 2 ? ".pdf" : "");
            // The long path is where the file would now lie, but nothing is written there. A test
            // that needs the file has to create it.
            record.items.append({QUuid::createUuid(), name, index % 2 ? "pdf" : "", "/Downloads", "/Documents/PDFs",
                                 Sandbox::path("Downloads/Documents/PDFs/" + name), "Organized"});
        }
        return record;
    }

    /// The page alone in a window of the settings window's size, once it is built.
    ViewHarness show(QSize size = {780, 700}) {
        // The window declares page as a required property, so it can't be created unless the model
        // is passed in along with the size.
        ViewHarness view = ViewHarness::fromSource(
            R"(import QtQuick
                                          import Velmora.Data
                                          import Velmora.Design
                                          Window {
                                              id: window
                                              required property DataDashboardModel page
                                              color: DS.Color.window
                                              DataDashboardView { anchors.fill: parent; model: window.page }
                                          })",
            {{"page", QVariant::fromValue(&page)}, {"width", size.width()}, {"height", size.height()}});
        // It builds a part a frame.
        EXPECT_TRUE(waitUntil([&] { return view.find("data-dashboard")->property("isBuilt").toBool(); }));
        // A fatal assertion can't be used in a function that returns a value. A page that isn't
        // built in time therefore fails the test, but the view is still returned.
        return view;
    }
};
