/*
 * Checks how requests for photos, documents and tidying are told apart, and what the matching
 * routes then do with real files in a sandbox. The results reach the brain as a labelled block
 * below the user's words, and the state keeps the hits or the preview for display. The organizer
 * tests check above all which folder is touched, and that files move only when the request says
 * so.
 */
#include "Evaluation/TrainingEvaluationLogger.h"
#include "Pipeline/PipelineRig.h"
#include "Pipeline/Routes/FileOrganizerRoute.h"
#include "Pipeline/Routes/FileRequests.h"
#include "Pipeline/Routes/PhotoRoute.h"
#include "Tools/Files/FileOrganizerService.h"
#include "Tools/Files/SampleFiles.h"

namespace {

struct FileRoutes : testing::Test, PipelineRig {
    TrainingEvaluationLogger logger{defaults};
    FileOrganizerService organizer{settings, defaults, logger};

    FileRoutes() {
        add<PhotoRoute>();
        add<FileOrganizerRoute>(organizer, state);
    }

    // Needs at least one request to have reached the brain, as last() may not be called on an
    // empty list.
    QString prompt() const { return brain.requests.last().prompt; }
};

} // namespace

TEST(FileRequests, TellsRequestsFromOrdinaryTalk) {
    // Many of the rows with an empty route use the same verbs as real requests, so the verb alone
    // must not decide.
    const std::vector<std::pair<QString, QString>> cases{
        {"Show me the photos of the beach trip", "photos"},
        {"find the PDF about zebras", "search_docs"},
        {"where is my resume?", "search_docs"},
        {"find the document on how we organize files", "search_docs"},
        {"Organize my Downloads folder", "organize_all_files"},
        {"find the files on my desktop and tidy them", "organize_all_files"},
        {"clean up ~/Projects", "organize_all_files"},
        {"Scaffold a clean business website and teach me how the folders work", "business_website_scaffold"},
        {"find the derivative", ""},
        {"organize my thoughts", ""},
        {"show me the big picture", ""},
        {"find the error in this screenshot", ""},
        {"find my profile", ""},
        {"what sort of files does git ignore", ""},
        {"how do I sort files in Python", ""},
        {"open the website of my bank", ""},
    };
    for (const auto& [text, expected] : cases) {
        // The two answers are joined, so a text taken for both kinds would give a name such as
        // "photossearch_docs" and match no row.
        QString route = FileRequests::isPhotoRequest(text) ? "photos" : "";
        if (FileRequests::isFileRequest(text))
            route += rawValue(FileRequests::detectFileOrganizerMode(text));
        EXPECT_EQ(route, expected) << text.toStdString();
    }
}

TEST_F(FileRoutes, TheBrainGetsWhatWasFound) {
    const QString photo = SampleFiles::picture("Pictures/beach.png");
    Sandbox::write("Documents/plan.txt", "Zebra crossing");
    ask("show me photos of the beach");
    EXPECT_EQ(state.photoHits().size(), 1);
    EXPECT_TRUE(prompt().contains("beach\n\n[Local Photo Search Results]\n") && prompt().contains(photo));
    EXPECT_EQ(brain.requests.last().images.size(), 1);

    // In this mode a bare word is enough to start a search, with no verb such as "find".
    state.setMode(AssistantMode::fileSearcher);
    ask("zebra");
    EXPECT_EQ(state.docSearchHits().size(), 1);
    EXPECT_TRUE(prompt().startsWith("zebra\n\n[Local Document Search Results]\n"));
    EXPECT_TRUE(prompt().endsWith("Zebra crossing"));
}

TEST_F(FileRoutes, FilesMoveOnlyOnRequestAndOnlyInTheFolderThatWasNamed) {
    // With asking switched off, only the wording of the request can hold a move back.
    settings.setFilePermissionMode(FileDownloadAndDeletePermissionMode::neverAsk);
    const QString bystander = Sandbox::write("Downloads/a.csv", "a");
    const QString loose = Sandbox::write("Old Stuff/b.csv", "b");
    ask("organize ~/Old Stuff please");
    EXPECT_FALSE(state.fileOrganizationPreview().value().hasBeenApplied);

    // The missing folder ends in "downloads", yet the real Downloads folder must not be used in
    // its place; the bystander file would show it.
    ask("organize the files in /no/such/downloads, move now");
    EXPECT_FALSE(state.fileOrganizationPreview());
    EXPECT_TRUE(prompt().contains("\"ok\":false"));

    ask("organize ~/Old Stuff, move now");
    EXPECT_FALSE(QFile::exists(loose));
    EXPECT_TRUE(QFile::exists(bystander));
}

TEST_F(FileRoutes, PunctuationAfterAPathNeverChangesWhichFolderIsOrganized) {
    settings.setFilePermissionMode(FileDownloadAndDeletePermissionMode::neverAsk);
    // Lies one level above the sandbox, where "~/.." leads, and must still be there at the end.
    const QString outsider = Sandbox::write("../loose.csv", "a");
    // Cleaned so that it can be compared as text with the path the organizer reports.
    const QString home = QDir::cleanPath(Sandbox::path());
    const QString downloads = home + "/Downloads";
    QDir().mkpath(downloads);
    const std::vector<std::pair<QString, QString>> cases{
        {"~/..", "outside"},
        {"~/..,", "outside"},
        {"\"~/..\"", "outside"},
        {"'~/..',", "outside"},
        {"../", "outside"},
        {"~/Downloads/..", home},
        {"~/Downloads/..,", home},
        {"“~/Downloads/..”", home},
        {"./", home},
        {"./,", home},
        {"~/Downloads.", downloads},
    };
    for (const auto& [path, expected] : cases) {
        // The folder organized, or the reason for refusing.
        const auto isExpected = [&expected](const QString& payload) {
            const QJsonObject result = Json::parseObject(payload.toUtf8()).value_or(QJsonObject());
            // An expected value that starts with a slash is the folder itself; otherwise it is a
            // word the error must contain. A payload that cannot be parsed becomes an empty object
            // and meets neither.
            return expected.startsWith('/') ? result["target_path"] == expected
                                            : result["error"].toString().contains(expected);
        };
        ask("Organize the files in " + path + " apply now");
        // Takes the text after the heading and then its first line, which holds the JSON result.
        const QString typed = prompt().section("[Local File Organizer Result]\n", 1).section('\n', 0, 0);
        EXPECT_TRUE(isExpected(typed)) << "typed " << path << ": " << typed;
        // Hands the same path straight to the service, without a sentence around it, so the rule
        // must hold there and not only where requests are read.
        const QString called =
            await(organizer.organizeWorkspace(path, FileOrganizerMode::organizeAllFiles, {}, false, true));
        EXPECT_TRUE(isExpected(called)) << "called " << path << ": " << called;
    }
    EXPECT_TRUE(QFile::exists(outsider));
}

TEST_F(FileRoutes, WithoutABrainTheHomeFolderIsPlannedForWhenAskedFor) {
    brain.available = false;
    Sandbox::write("loose.csv", "a");
    Sandbox::write("Downloads/other.csv", "b");
    ask("organize my home folder");
    // The plan must be for the home folder itself, although a Downloads folder with a file of its
    // own lies inside it.
    EXPECT_EQ(state.fileOrganizationPreview().value().targetDirectory,
              QUrl::fromLocalFile(QDir::cleanPath(Sandbox::path())));
    // One move is planned for two files: the one already inside Downloads is not counted.
    EXPECT_EQ(state.response(), "Previewing 1 planned file move(s) in your home folder across 1 structured folders.");
}
