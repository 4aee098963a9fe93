#include "Brain/Local/SpeechModels.h"
#include "Brain/Local/TestModelStore.h"
#include "Platform/Folders/Folders.h"
#include "TestSupport/FileModes.h"
#include "TestSupport/SmallSpeechModels.h"
#include "TestSupport/Testing.h"

#include <QCryptographicHash>
#include <QDir>

using testing::ElementsAre;

namespace {

using Kind = ModelState::Kind;
using Policy = FileDownloadAndDeletePermissionMode;
constexpr auto tier = BrainTier::nimbel;

struct ModelStoreTest : testing::Test, TestModelStore {
    // The first of the tier's files, and the one that the tests damage, shorten or leave half
    // fetched.
    const ModelFile weights = store->files(tier).first();

    Kind kind() const { return store->state(tier).kind; }
    QString message() const { return store->state(tier).message; }

    // Compares every file with the hub's bytes instead of trusting the state, and makes sure that
    // no part file is left. The message is printed with the state, because it holds the reason
    // when a download failed.
    void expectInstalled() {
        EXPECT_EQ(kind(), Kind::ready) << qPrintable(message());
        for (const ModelFile& target : store->files(tier)) {
            EXPECT_TRUE(Sandbox::read(target.path()) == hub.contents(target.file));
            EXPECT_FALSE(QFile::exists(target.partPath()));
        }
    }

    void downloadUntilStalled() {
        // The fault must be in place before the download begins. The tier's files come to 400,000
        // bytes together, so a stall after 100,000 leaves the fraction at exactly 0.25, with the
        // transfer still open.
        hub.breakNextAfter(100'000, StandInReply::Ending::stall);
        store->download(tier);
        ASSERT_TRUE(waitUntil([this] { return store->state(tier).fraction == 0.25; }));
    }
};

} // namespace

TEST_F(ModelStoreTest, DownloadsVerifiesAndIsReadyAtTheNextStart) {
    std::vector<Kind> kinds;
    QObject::connect(&*store, &ModelStore::stateChanged, [&] {
        // Progress can signal many times within one state, so repeated kinds are folded into one
        // to leave the order of the stages.
        if (kinds.empty() || kinds.back() != kind())
            kinds.push_back(kind());
    });
    await(store->download(tier));
    expectInstalled();
    EXPECT_THAT(kinds, ElementsAre(Kind::downloading, Kind::verifying, Kind::ready));
    EXPECT_EQ(weights.path(), Sandbox::path(".local/share/Velmora/Brains/nimbel/gemma-3-4b-it-Q4_K_M.gguf"));

    reopenStore();
    EXPECT_EQ(kind(), Kind::ready);
    EXPECT_FALSE(store->isReady(BrainTier::tovan));

    // The marker is still there, but a file of the wrong length must not count as installed on the
    // strength of it.
    QFile::resize(weights.path(), 10);
    reopenStore();
    EXPECT_EQ(kind(), Kind::notInstalled);
}

TEST_F(ModelStoreTest, PausesAndResumesAcrossTheRedirect) {
    downloadUntilStalled();
    EXPECT_GT(store->state(tier).bytesPerSecond, 0);
    // This returns although the transfer is stalled, so a second request neither waits for the
    // first nor opens another: the ranges below show no extra fetch.
    await(store->download(tier)); // Already running.
    store->cancel(tier);
    EXPECT_EQ(kind(), Kind::notInstalled);

    const auto resumed = store->download(tier);
    // The fraction is right as soon as the download is asked for, because it counts the bytes kept
    // in the part file before new ones arrive.
    EXPECT_EQ(store->state(tier).fraction, 0.25);
    ASSERT_TRUE(waitUntil([&] { return resumed.isReady(); }));
    expectInstalled();
    // The three requests are the stalled one from the start, the same file from byte 100,000, and
    // the tier's second file from its start.
    EXPECT_THAT(hub.ranges(), ElementsAre("", "bytes=100000-", ""));
}

TEST_F(ModelStoreTest, ContinuesAfterQuittingAndAfterADroppedConnection) {
    downloadUntilStalled();
    reopenStore();
    EXPECT_EQ(kind(), Kind::notInstalled);

    // The resumed transfer begins at 100,000 and is cut after 50,000 more, so the next attempt has
    // to ask from byte 150,000. A dropped connection fails the download but keeps what had
    // arrived.
    hub.breakNextAfter(50'000, StandInReply::Ending::cutOff);
    await(store->download(tier));
    EXPECT_EQ(kind(), Kind::failed);

    await(store->download(tier));
    expectInstalled();
    EXPECT_THAT(hub.ranges(), testing::IsSupersetOf({"bytes=100000-", "bytes=150000-"}));
}

TEST_F(ModelStoreTest, StartsOverWhenTheRangeIsRefusedMisplacedOrIgnored) {
    // Three answers to a request for the rest of a file: a refusal with status 416, a part whose
    // header names another position, and the whole file as if no range had been asked for.
    // Appending to the old bytes would spoil the file in the last two cases.
    const std::function<void()> faults[] = {
        [this] { hub.spoilNext([](StandInReply& reply) { reply = StandInReply::text("", 416); }); },
        [this] { hub.spoilNext([](StandInReply& reply) { reply.headers.last().second = "bytes 7-9/10"; }); },
        [this] { hub.ignoreRanges(); },
    };
    for (const auto& fault : faults) {
        await(store->deleteFiles(tier));
        // These nine bytes are not the beginning of the real file. The download recovers only if
        // they are thrown away, not continued from byte 9.
        Sandbox::write(weights.partPath(), "left over");
        fault();
        await(store->download(tier));
        expectInstalled();
    }
}

TEST_F(ModelStoreTest, ABadAnswerIsNeverReadyAndARetryRecovers) {
    const std::pair<QString, std::function<void(StandInReply&)>> cases[] = {
        {"checksum", [](StandInReply& reply) { reply.chunks.first()[5] = '#'; }},
        {"larger", [](StandInReply& reply) { reply = StandInReply::text(reply.chunks.first() + "more"); }},
        {"ended early", [](StandInReply& reply) { reply = StandInReply::text(reply.chunks.first().left(9)); }},
        {"HTTP 403", [](StandInReply& reply) { reply = StandInReply::text("Forbidden", 403); }},
    };
    for (const auto& [reason, spoil] : cases) {
        await(store->deleteFiles(tier));
        hub.spoilNext(spoil);
        await(store->download(tier));
        EXPECT_TRUE(message().contains(reason)) << qPrintable(message());
        EXPECT_FALSE(QFile::exists(weights.path()));

        // The hub's fault applies to one reply, so this second attempt gets good data. It also
        // shows that nothing from the bad reply is carried into the new file.
        await(store->download(tier));
        expectInstalled();
    }
}

TEST_F(ModelStoreTest, WholeFilesWithoutAMarkerAreHashedAndNotFetched) {
    await(store->download(tier));
    // The marker is what spares a start from hashing the files. Without it the store goes to
    // verifying by itself, with no download requested.
    QFile::remove(weights.markerPath());
    reopenStore();
    EXPECT_EQ(kind(), Kind::verifying);
    ASSERT_TRUE(waitUntil([this] { return kind() != Kind::verifying; }));
    expectInstalled();

    QFile::remove(weights.markerPath());
    // The length is right and the contents are wrong, so the size check passes and the hash has to
    // find the damage.
    Sandbox::write(weights.path(), QByteArray(weights.file.bytes, 'x'));
    reopenStore();
    ASSERT_TRUE(waitUntil([this] { return kind() != Kind::verifying; }));
    EXPECT_EQ(kind(), Kind::failed);
    // Both requests belong to the first download, one for each of the tier's two files. Neither
    // restart fetched anything, not even after the hash failed.
    EXPECT_EQ(hub.ranges().size(), 2);
}

TEST_F(ModelStoreTest, ALackOfDiskSpaceIsReportedBeforeOrDuringTheDownload) {
    // The need is 2,000,000,000 bytes of reserve plus the 400,000 of the files. This is one byte
    // less, and the increment below makes it exactly enough.
    freeDiskBytes = 2'000'399'999;
    await(store->download(tier));
    EXPECT_EQ(message(), "Needs 2.0 GB free disk space");
    EXPECT_TRUE(hub.ranges().isEmpty());

    ++freeDiskBytes;
    QDir().mkpath(brainFolder(tier));
    // Writing to /dev/full fails with "No space left on device", so the space check passes and the
    // error arises in the middle of the transfer.
    QFile::link("/dev/full", weights.partPath());
    const auto devicePermissions = QFile::permissions("/dev/full");
    await(store->download(tier));
    EXPECT_EQ(message(), "The model could not be saved: No space left on device");
    EXPECT_EQ(QFile::permissions("/dev/full"), devicePermissions)
        << "closing the part file to others closed the device";
}

TEST_F(ModelStoreTest, FollowsTheFilePolicy) {
    // Declining leaves the model uninstalled without marking it as failed. The 400,000 bytes are
    // 0.0004 GB, which the button shows as 0.0.
    answer = false;
    await(store->download(tier));
    EXPECT_EQ(alerts.takeFirst().acceptTitle, "Download (0.0 GB)");
    EXPECT_EQ(kind(), Kind::notInstalled);

    settings.setFilePermissionMode(Policy::neverAsk);
    await(store->download(tier));
    await(store->download(BrainTier::skerra));
    EXPECT_TRUE(alerts.isEmpty());

    settings.setFilePermissionMode(Policy::alwaysAsk);
    // The answer is still no from above, so this deletion is declined and the files stay for the
    // steps below.
    await(store->deleteFiles(tier));
    EXPECT_EQ(alerts.takeFirst().declineTitle, "Keep Files");

    answer = true;
    settings.setFilePermissionMode(Policy::neverDelete);
    await(store->deleteFiles(tier));
    // An empty decline title means that the alert offers no choice: it is a notice. The files
    // remain even though the answer is now yes, because the policy outranks it.
    EXPECT_EQ(alerts.takeFirst().declineTitle, "");
    // Cancelling with no download under way must not disturb files that are installed.
    store->cancel(tier);
    expectInstalled();
}

TEST_F(ModelStoreTest, DeletingEndsADownloadAndReportsAFolderThatStays) {
    downloadUntilStalled();
    await(store->deleteFiles(tier));
    EXPECT_EQ(kind(), Kind::notInstalled);
    EXPECT_FALSE(QFile::exists(brainFolder(tier)));

    // Permissions would not stop the superuser; a loop of links stops anyone.
    QDir(brainsFolder()).removeRecursively();
    // A link that points to itself cannot be resolved, so the removal fails for any user. It is
    // taken away at the end by removing the link itself.
    QFile::link(brainsFolder(), brainsFolder());
    await(store->deleteFiles(tier));
    EXPECT_TRUE(message().startsWith("The files could not be removed: ")) << qPrintable(message());
    QFile::remove(brainsFolder());
}

TEST_F(ModelStoreTest, AModelFolderThatLinksToAnotherPlaceIsNeverWrittenThrough) {
    const QString elsewhere = Sandbox::path("elsewhere");
    QDir().mkpath(elsewhere);
    QDir().mkpath(brainsFolder());
    ASSERT_TRUE(QFile::link(elsewhere, brainFolder(tier)));
    await(store->download(tier));
    EXPECT_EQ(kind(), Kind::failed);
    EXPECT_EQ(message(), "Models are kept only in Velmora's own data folder. " + brainFolder(tier) +
                             " is a link to another place, not a folder of its own. Remove it, then try again.");
    EXPECT_TRUE(QDir(elsewhere).isEmpty());

    // A speech model's files, whole and checked, in a folder that a link leads to: nothing is made of them there.
    SpeechModelSpec spec = SpeechModelCatalog::defaultRecognizer();
    // The checksum and the marker written below fit the two bytes of "{}", so the link is the one
    // thing wrong with this model. Without the check for links it would pass as downloaded and go
    // on to conversion.
    spec.files = {{.name = "config.json",
                   .bytes = 2,
                   .sha256 = QCryptographicHash::hash("{}", QCryptographicHash::Sha256).toHex()}};
    Sandbox::write(elsewhere + "/config.json", "{}");
    Sandbox::write(elsewhere + "/config.json.verified", spec.files.first().sha256.toLatin1());
    QDir().mkpath(Folders::data() + "/Speech");
    ASSERT_TRUE(QFile::link(elsewhere, SpeechModelStore::folder(spec.id)));
    int prepared = 0;
    SpeechModelStore speech(settings, confirmer, http, addresses,
                            [&](const SpeechModelSpec&, const QString&) { return ++prepared, Result<>(); }, {spec});
    ASSERT_TRUE(waitUntil([&] { return speech.state(spec.id).kind == Kind::failed; }));
    EXPECT_THAT(speech.state(spec.id).message, HasText("Speech/" + spec.id + " is a link to another place"));
    EXPECT_EQ(prepared, 0);
    EXPECT_FALSE(speech.engineFile(spec.id));
}

TEST_F(ModelStoreTest, ASpeechModelThatIsConvertedNeedsRoomForItsDownloadsAndWhatIsMadeOfThem) {
    StandInServer speechHub;
    SmallSpeechModels::serve(speechHub);
    point(Service::modelHub, speechHub.url());
    settings.setFilePermissionMode(Policy::neverAsk);
    QList<SpeechModelSpec> catalog = SmallSpeechModels::catalog();
    SpeechModelSpec& recognizer = catalog.first();
    const SpeechModelSpec& voice = catalog.last();
    ASSERT_EQ(recognizer.id, SpeechModelCatalog::defaultRecognizer().id);
    recognizer.madeBytes = SpeechModelCatalog::defaultRecognizer().madeBytes; // the converted file keeps its size
    constexpr qint64 spare = 500'000'000;
    // A converted model needs room for the downloads and the result at the same time, since the
    // downloads are still there while it is made, plus a reserve of 500 MB.
    const qint64 needed = recognizer.downloadBytes() + recognizer.madeBytes + spare;

    qint64 free = needed - 1;
    std::optional<SpeechModelStore> speech;
    const auto reopen = [&] {
        // The free space is read through a reference, so changing the variable takes effect in the
        // open store as well. Reopening is needed only where the test stands for a restart.
        speech.emplace(settings, confirmer, http, addresses, SmallSpeechModels::prepare, catalog,
                       [&free] { return std::optional(free); });
    };
    reopen();
    await(speech->download(recognizer.id));
    EXPECT_EQ(speech->state(recognizer.id),
              (ModelState{.kind = Kind::failed, .message = "Needs 1.2 GB free disk space"}));
    EXPECT_TRUE(speechHub.requests("/hub/").isEmpty()) << "refused before a byte is fetched";

    // A voice is used as it is downloaded, so only its files and the reserve count.
    free = voice.downloadBytes() + spare;
    await(speech->download(voice.id));
    EXPECT_TRUE(speech->isReady(voice.id)) << speech->state(voice.id).message.toStdString();

    free = needed;
    await(speech->download(recognizer.id));
    ASSERT_TRUE(waitUntil([&] { return speech->isReady(recognizer.id); }));

    // Whole downloads whose conversion was lost still need room for it; once it is there, nothing more is needed.
    const QString made = SpeechModelStore::folder(recognizer.id) + '/' + recognizer.engineFile;
    // Both the converted file and its marker go, while the checked downloads stay, which leaves
    // the conversion as the one step to repeat.
    for (const QString& path : {made, made + ".verified"})
        QFile::remove(path);
    // One byte below what the conversion needs by itself. The downloads are on disk already and
    // are no longer counted, though the rounded figure in the message remains 1.2 GB.
    free = recognizer.madeBytes + spare - 1;
    reopen();
    ASSERT_TRUE(waitUntil([&] { return speech->state(recognizer.id).kind == Kind::failed; }));
    EXPECT_EQ(speech->state(recognizer.id).message, "Needs 1.2 GB free disk space");
    EXPECT_FALSE(QFile::exists(made));

    Sandbox::write(made, "converted");
    // Even with no space at all the start succeeds, so the space check must come after the look
    // for an existing converted file.
    free = 0;
    reopen();
    EXPECT_TRUE(speech->isReady(recognizer.id));
}

TEST_F(ModelStoreTest, ASpeechModelsQuestionSaysWhatItWillDoWithoutTheInternet) {
    StandInServer speechHub;
    SmallSpeechModels::serve(speechHub);
    point(Service::modelHub, speechHub.url());
    settings.setFilePermissionMode(Policy::alwaysAsk);
    // Declining each question keeps the models uninstalled, so the cases cannot affect one another
    // and each one has to ask afresh.
    answer = false;
    const QList<SpeechModelSpec> catalog = SmallSpeechModels::catalog();
    SpeechModelStore speech(settings, confirmer, http, addresses, SmallSpeechModels::prepare, catalog);

    const struct {
        QStringList ids;
        QString says;
    } cases[] = {
        {{catalog.first().id}, "After that it hears you without the internet."},
        {{catalog.last().id}, "After that it speaks without the internet."},
        {{catalog.first().id, catalog.last().id}, "After that Velmora hears and speaks without the internet."},
    };
    for (const auto& [ids, says] : cases) {
        alerts.clear();
        await(speech.download(ids));
        ASSERT_EQ(alerts.size(), 1) << ids.join(", ").toStdString();
        EXPECT_TRUE(alerts.first().message.endsWith(says)) << alerts.first().message.toStdString();
    }
}

TEST_F(ModelStoreTest, EveryFileThatIsFetchedOrFetchedAgainIsTheUsersAlone) {
    // Set for the whole test, because a stricter umask inherited from the shell would close new
    // files by itself and hide a missing change of permissions.
    const UsualUmask umask;
    // Prepares the folder, restarts the store on it, downloads and returns the files that other
    // users can open. The wait also ends on a failure, so that expectInstalled can report its
    // message instead of a bare timeout.
    const auto openAfter = [&](const std::function<void()>& change) {
        change();
        reopenStore();
        store->download(tier);
        EXPECT_TRUE(waitUntil([this] { return kind() == Kind::ready || kind() == Kind::failed; }));
        expectInstalled();
        return filesOpenToOthers(brainsFolder());
    };
    // The first download, one continued from a part that an earlier version left open, a whole file without its
    // marker, and one fetched again over a damaged file.
    EXPECT_THAT(openAfter([] {}), testing::IsEmpty());
    const std::function<void()> earlierFiles[] = {
        [&] {
            await(store->deleteFiles(tier));
            QDir().mkpath(brainFolder(tier));
            Sandbox::write(weights.partPath(), hub.contents(weights.file).left(100));
        },
        [&] {
            QFile::remove(weights.markerPath());
            // The contents are whole, so the file is hashed and kept, not fetched. Its permissions
            // have to be narrowed all the same.
            ASSERT_TRUE(QFile::setPermissions(weights.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        },
        [&] {
            QFile::remove(weights.markerPath());
            Sandbox::write(weights.path(), QByteArray(weights.file.bytes, 'x'));
            reopenStore();
            // The failed check has to be over before the helper reopens the store and asks for the
            // download, which then replaces the damaged file.
            ASSERT_TRUE(waitUntil([this] { return kind() == Kind::failed; }));
        },
    };
    for (const auto& earlier : earlierFiles)
        EXPECT_THAT(openAfter(earlier), testing::IsEmpty());

    // A speech model that its engine could not load, got again.
    StandInServer speechHub;
    SmallSpeechModels::serve(speechHub);
    point(Service::modelHub, speechHub.url());
    settings.setFilePermissionMode(Policy::neverAsk);
    SpeechModelStore speech(settings, confirmer, http, addresses, SmallSpeechModels::prepare,
                            SmallSpeechModels::catalog());
    const QString voice = SpeechModelCatalog::defaultVoice().id;
    await(speech.download(voice));
    ASSERT_TRUE(speech.isReady(voice));
    // The files pass their checksums, so without this mark the store would call the voice ready
    // and fetch nothing. The four requests counted below cover both downloads.
    speech.markBroken(voice, "The voice could not be loaded: its model is cut short.");
    await(speech.download(voice));
    EXPECT_TRUE(speech.isReady(voice)) << speech.state(voice).message.toStdString();
    EXPECT_EQ(speechHub.requests("/hub/").size(), 4);
    EXPECT_THAT(filesOpenToOthers(Folders::data() + "/Speech"), testing::IsEmpty());
}

TEST_F(ModelStoreTest, GettingAConvertedModelAgainFromItsKeptDownloadSaysThatItOnlyConverts) {
    settings.setFilePermissionMode(Policy::alwaysAsk);
    answer = false;
    const SpeechModelSpec& parakeet = SpeechModelCatalog::defaultRecognizer();
    const SpeechModelSpec& piper = SpeechModelCatalog::defaultVoice();
    // Parakeet's downloads, whole and checked (sparse files of their full size), beside the file made of them, which
    // the engine could not load.
    const QString folder = SpeechModelStore::folder(parakeet.id);
    for (const BrainFile& file : parakeet.files) {
        const QString path = folder + '/' + file.name;
        Sandbox::write(path, "");
        // Resizing gives the file its full length without writing the data, so gigabytes of
        // downloads take next to no space. The marker spares them a hash, which such contents
        // would fail.
        ASSERT_TRUE(QFile(path).resize(file.bytes));
        Sandbox::write(path + ".verified", file.sha256.toLatin1());
    }
    Sandbox::write(folder + '/' + parakeet.engineFile, "converted");
    // The reason is kept on disk beside the model, so a store opened later still knows that the
    // engine refused it.
    Sandbox::write(folder + "/broken.txt", "The speech model could not be loaded.");
    SpeechModelStore speech(settings, confirmer, http, addresses, SmallSpeechModels::prepare);
    ASSERT_EQ(speech.brokenReason(parakeet.id), "The speech model could not be loaded.");
    EXPECT_TRUE(speech.keepsDownloads(parakeet.id));
    // Nothing is left to fetch, although the model is not usable. This is what turns the question
    // from a download into a conversion.
    EXPECT_EQ(speech.bytesToFetch(parakeet.id), 0);
    EXPECT_FALSE(speech.keepsDownloads(piper.id)) << "not there at all";

    const struct {
        QStringList ids;
        QString title;
        QString acceptTitle;
    } cases[] = {
        {{parakeet.id}, "Convert Parakeet TDT 0.6B v3 again?", "Convert again"},
        // The 2.5 GB that Parakeet keeps are not counted with the voice's 64 MB.
        {{parakeet.id, piper.id},
         "Download Piper LJSpeech and convert Parakeet TDT 0.6B v3 again?",
         "Download (0.1 GB)"},
    };
    for (const auto& [ids, title, acceptTitle] : cases) {
        alerts.clear();
        // The question is declined, so the broken model and its kept downloads are the same for
        // the second case.
        await(speech.download(ids));
        ASSERT_EQ(alerts.size(), 1) << ids.join(", ").toStdString();
        EXPECT_EQ(alerts.first().title, title);
        EXPECT_EQ(alerts.first().acceptTitle, acceptTitle);
        EXPECT_THAT(alerts.first().message,
                    HasText("Parakeet TDT 0.6B v3 is converted again from its download, kept in ~/.local/share/Velmora/"
                            "Speech/parakeet-tdt-0.6b-v3: Velmora checks that download and fetches nothing of it "
                            "unless a file fails the check."));
    }
}
