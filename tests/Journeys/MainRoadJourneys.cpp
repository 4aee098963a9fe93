#include "Brain/Local/ModelFile.h"
#include "Brain/Local/SpeechModels.h"
#include "Journeys/RealEngines.h"
#include "Journeys/Terminal.h"
#include "Settings/ServiceAddresses.h"
#include "TestSupport/BrainStandIn.h"
#include "TestSupport/DesktopSound.h"
#include "TestSupport/HubModels.h"
#include "TestSupport/Sounds.h"

#include <QProcess>

#include <unistd.h>

#include <csignal>
#include <list>

namespace {

const QString& bar = RunningApp::bar;

// Members are destroyed in reverse order, so the program goes before the server that it talks to.
// googletest builds a new fixture for each test, so the count of requests starts from zero.
struct MainRoad : testing::Test {
    StandInServer brain;
    RunningApp app;

    // The reply and the brain's address are set before the start, so that the program can find its
    // brain ready at once. A failed ASSERT leaves only this helper; the test that called it goes
    // on.
    void startWith(const StandInReply& reply) {
        brain.on(BrainStandIn::chatPath, reply);
        RunningApp::useBrain(brain);
        app.start();
        ASSERT_TRUE(RunningApp::brainIsReady());
    }

    // EXPECT, since ASSERT cannot leave a function that returns a value. After a timeout, value(0)
    // of the empty list gives a default request, so the caller's own check fails instead of the
    // index.
    QString firstRequest() {
        EXPECT_TRUE(waitUntil([this] { return !brain.requests().isEmpty(); }));
        return brain.requests().value(0).body;
    }
};

TEST_F(MainRoad, ASpokenRequestIsAnsweredAloudAndRemembered) {
    const QString speech = Sounds::speechFile("what is the weather in london today", "slt");
    // The closing marks of the bold text stand between words that the bar is searched for
    // together, so “umbrella with you” is not there to find if the raw marks are shown.
    startWith(BrainStandIn::chat({"Take an ", "**umbrella** with you."}));
    // Records from before the question, so that the start of the spoken answer is not missed.
    DesktopSound::SpeakerRecording speaker;

    Desktop::hold("alt+z");
    // The speech is played only once the microphone is open, as words said earlier would not be
    // recorded.
    EXPECT_TRUE(waitUntil(DesktopSound::isMicrophoneOpen));
    DesktopSound::say(speech);
    Desktop::screenshot("journey-listening");
    Desktop::letGo("alt+z");

    // Lower case and the last two words are enough here: how the recognizer spells the rest is not
    // this test's question.
    EXPECT_THAT(firstRequest().toLower(), HasText("london today"));
    EXPECT_TRUE(waitUntil([&] { return speaker.hasSound(); }));
    EXPECT_TRUE(Desktop::showsText(bar, "umbrella with you"));
    EXPECT_FALSE(DesktopSound::isMicrophoneOpen());
    // The question has no “umbrella” in it, so finding the word shows that the answer was kept
    // too.
    EXPECT_THAT(Sandbox::read(".local/share/Velmora/SecondBrain/past_conversations.json"), HasText("umbrella"));
    Desktop::screenshot("journey-answered");
}

// As a shortcut of the desktop's own settings runs it, where the desktop gives no global shortcut.
TEST_F(MainRoad, TheToggleCommandStartsVelmoraAndTalksATurnEachTwoRuns) {
    const QString speech = Sounds::speechFile("what is the weather in london today", "slt");
    brain.on(BrainStandIn::chatPath, BrainStandIn::chat({"Take an ", "**umbrella** with you."}));
    RunningApp::useBrain(brain);
    // Each run is a new process of the same program; the turn itself happens in the one that app
    // started.
    const auto toggle = [] { Desktop::run(Sandbox::buildPath("bin/Velmora"), {"--toggle-listening"}); };

    app.start({"--toggle-listening"}); // None runs, so this one starts and listens at once.
    for (qsizetype turn = 1; turn <= 2; ++turn) {
        // The start itself opened the microphone for turn 1, so a toggle here would close it. Turn
        // 1 is the start and one toggle, turn 2 is two toggles, and the brain has then been asked
        // once and twice.
        if (turn > 1)
            toggle();
        ASSERT_TRUE(waitUntil(DesktopSound::isMicrophoneOpen)) << "turn " << turn;
        EXPECT_TRUE(Desktop::findWindow(bar).has_value());
        DesktopSound::say(speech);
        Desktop::screenshot("journey-toggle-listening");
        toggle();
        // The count has to equal the turn, so a turn that asks twice is noticed, at the latest
        // when the next one waits for its number.
        ASSERT_TRUE(waitUntil([&] { return brain.requests().size() == turn; })) << "turn " << turn;
        EXPECT_THAT(brain.requests().last().body.toLower(), HasText("london today"));
        EXPECT_TRUE(Desktop::showsText(bar, "umbrella with you"));
        // One command both starts and stops listening, so the microphone has to be closed before
        // the next turn's toggle, which would otherwise stop instead of start.
        EXPECT_TRUE(waitUntil([] { return !DesktopSound::isMicrophoneOpen(); }));
    }
    Desktop::screenshot("journey-toggle-answered", bar);
}

TEST_F(MainRoad, TheDefaultRecognizerWritesWhatIsSaidOnceItsModelIsThere) {
    // The default model's downloads, verified, with its real engine file.
    const auto model = HubModels::parakeet();
    ASSERT_TRUE(model) << "The model hub cannot be reached";
    RealEngines::placeRecognizer(*model);

    startWith(BrainStandIn::chat({"Showers later."}));
    Desktop::hold("alt+z");
    EXPECT_TRUE(waitUntil(DesktopSound::isMicrophoneOpen));
    DesktopSound::say(Sounds::speechFile("what is the weather in london today", "slt"));
    Desktop::letGo("alt+z");

    // PocketSphinx writes lower case without punctuation; this is the default recognizer's.
    EXPECT_THAT(firstRequest(), HasText("What is the weather in London today?"));
    EXPECT_TRUE(Desktop::showsText(bar, "Showers later"));
}

/// stress-ng with a worker on every core that this process may run on, in a session of its own as another program's
/// work would be, for as long as it lives.
struct BusyNeighbour {
    QProcess process;

    // setsid runs in the child before stress-ng does, which makes the child's process id the id of
    // a new process group too. The workers that it forks join that group, so one signal to the
    // negated id reaches them all. The timeout ends the load after ten minutes even if nobody
    // stops it.
    BusyNeighbour() {
        process.setChildProcessModifier([] { setsid(); });
        process.start("stress-ng", {"--cpu", QString::number(QThread::idealThreadCount()), "--timeout", "600"});
        process.waitForStarted();
    }
    ~BusyNeighbour() {
        ::kill(-pid_t(process.processId()), SIGTERM);
        if (!process.waitForFinished(5000))
            ::kill(-pid_t(process.processId()), SIGKILL);
        process.waitForFinished(1000);
    }
};

// Its threads once waited for each other at every step, each behind the neighbour's: 10 to 16 s for a phrase.
TEST_F(MainRoad, APhraseSpokenWhileANeighbourKeepsEveryCoreBusyReachesTheBrainRight) {
    const auto model = HubModels::parakeet();
    ASSERT_TRUE(model) << "The model hub cannot be reached";
    RealEngines::placeRecognizer(*model);
    startWith(BrainStandIn::chat({"Showers later."}));

    // Comes after startWith, so the program starts on a quiet machine and only the spoken turns
    // compete for the cores.
    const BusyNeighbour neighbour;
    if (neighbour.process.state() != QProcess::Running)
        GTEST_SKIP() << "stress-ng is not installed";
    for (int turn = 1; turn <= 2; ++turn) { // the first one starts the recognizer beside the neighbour
        // Taken before the phrase, this is also the index of the request that the turn adds: 0 in
        // the first turn, 1 in the second.
        const qsizetype asked = brain.requests().size();
        Desktop::hold("alt+z");
        EXPECT_TRUE(waitUntil(DesktopSound::isMicrophoneOpen));
        DesktopSound::say(Sounds::speechFile("what is the weather in london today", "slt"));
        Desktop::letGo("alt+z");
        ASSERT_TRUE(waitUntil([&] { return brain.requests().size() > asked; }, 20s)) << "turn " << turn;
        EXPECT_THAT(brain.requests()[asked].body, HasText("What is the weather in London today?"));
        EXPECT_TRUE(Desktop::showsText(bar, "Showers later"));
    }
}

TEST_F(MainRoad, ASpokenReminderAndTimerAreReadAsTypedOnes) {
    const auto model = HubModels::whisper("tiny");
    ASSERT_TRUE(model) << "The model hub cannot be reached";
    RealEngines::placeRecognizer(*model);
    // Stored before the start: the reminder and the timer below need these two apps to be chosen.
    RunningApp::setDefault("selected_apps", QJsonArray{"com.apple.reminders", "com.apple.clock"});

    startWith(BrainStandIn::chat({"Done."}));
    // The timer comes first: whichever recognizer writes it, it runs for 25 minutes, and Whisper is warm after it.
    for (const QString phrase : {"set a timer for twenty five minutes", "remind me to call my sister on friday"}) {
        const qsizetype asked = brain.requests().size();
        Desktop::hold("alt+z");
        EXPECT_TRUE(waitUntil(DesktopSound::isMicrophoneOpen));
        DesktopSound::say(Sounds::speechFile(phrase, "slt"));
        Desktop::letGo("alt+z");
        // A busy machine can take long over the transcript; the words are what this looks at.
        ASSERT_TRUE(waitUntil([&] { return brain.requests().size() > asked; }, 90s)) << phrase;
        EXPECT_TRUE(Desktop::showsText(bar, "Done"));
    }
    // Whisper writes "Remind me to call my sister on Friday." and "Set a timer for 25 minutes."
    const QString prompts = brain.requests()[0].body + brain.requests()[1].body;
    // The texts are looked for in what the brain was sent, not in its reply: the program has
    // carried out the request itself by then and tells the brain what it did. The reply is “Done.”
    // for both phrases.
    EXPECT_THAT(prompts, HasText("Added reminder “call my sister on Friday” in Reminders."));
    EXPECT_THAT(prompts, HasText("Started a 25 minutes countdown timer"));
    const QStringList reminders = QDir(Sandbox::path(".local/share/Velmora/Reminders")).entryList(QDir::Files);
    // One file for two phrases, since the timer leaves none here. ASSERT, because the next check
    // takes the first entry.
    ASSERT_EQ(reminders.size(), 1);
    // The line end is part of the match, so the title has to stop there: a full stop kept from the
    // transcript would fail.
    EXPECT_THAT(Sandbox::read(".local/share/Velmora/Reminders/" + reminders[0]),
                HasText("SUMMARY:call my sister on Friday\r\n"));
}

/// The names of the programs that Velmora started.
QStringList childrenOf(qint64 pid) {
    QStringList names;
    // Linux lists a child under the thread that started it, so the main thread's list alone could
    // miss some; each thread of the process is looked at. Only direct children are found. A
    // command line separates its arguments with NUL bytes, which become spaces.
    for (const QString& task : QDir(QString("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString children = Sandbox::read(QString("/proc/%1/task/%2/children").arg(pid).arg(task));
        for (const QString& child : children.split(' ', Qt::SkipEmptyParts))
            names << QString::fromUtf8(Sandbox::read("/proc/" + child + "/cmdline")).replace('\0', ' ');
    }
    return names;
}

TEST_F(MainRoad, ThePiperVoiceSpeaksTheAnswerOnceItIsThere) {
    // The default voice's files, verified, as its download leaves them.
    const auto voice = HubModels::piperVoice();
    ASSERT_TRUE(voice) << "The model hub cannot be reached";
    RealEngines::placeVoice(*voice);

    startWith(BrainStandIn::chat({"Showers later, ", "so take an umbrella."}));
    DesktopSound::SpeakerRecording speaker;
    RunningApp::ask("Will it rain?");
    EXPECT_TRUE(Desktop::showsText(bar, "take an umbrella"));
    EXPECT_TRUE(waitUntil([&] { return speaker.hasSound(); }));
    // Sound alone does not tell which voice spoke, as Flite would be heard too; the engine's own
    // process does.
    EXPECT_THAT(childrenOf(app.pid()).join('\n'), HasText("velmora-voice"));
}

TEST_F(MainRoad, AVoiceWhoseConfigurationNoVoiceHasIsRefusedAndFliteSpeaks) {
    // The default voice, verified, whose configuration was then changed to a sample rate of 0, at the same size.
    const auto voice = HubModels::piperVoice();
    ASSERT_TRUE(voice) << "The model hub cannot be reached";
    const SpeechModelSpec& spec = SpeechModelCatalog::defaultVoice();
    const QString folder = RealEngines::speechFolder(spec);
    QDir().mkpath(folder);
    // Only the configuration is written anew; the other files are links to the download, so the
    // large weights are not copied. In the replaced text, one space and five digits become five
    // spaces and one digit, six characters either way.
    for (const BrainFile& file : spec.files) {
        const ModelFile placed{folder, file};
        const QString original = QFileInfo(*voice).path() + '/' + file.name;
        if (file.name.endsWith(".json"))
            Sandbox::write(placed.path(),
                           Sandbox::read(original).replace(R"("sample_rate": 22050)", R"("sample_rate":     0)"));
        else
            ASSERT_TRUE(QFile::link(original, placed.path()));
        // The marker carries the digest that the catalog expects, also for the changed file, so
        // the refusal has to come from what the configuration says.
        Sandbox::write(placed.markerPath(), file.sha256.toLatin1());
        // For a link, QFileInfo gives the size of the file that it points to, so this holds for
        // both kinds.
        ASSERT_EQ(QFileInfo(placed.path()).size(), file.bytes);
    }

    startWith(BrainStandIn::chat({"Showers later, ", "so take an umbrella."}));
    DesktopSound::SpeakerRecording speaker;
    RunningApp::ask("Will it rain?");
    EXPECT_TRUE(Desktop::showsText(bar, "take an umbrella"));
    EXPECT_TRUE(waitUntil([&] { return speaker.hasSound(); }));
    runEventLoop(4s); // it was killed 3.5 s after the request
    EXPECT_GE(app.processorTicks(), 0) << "Velmora ended";
    EXPECT_THAT(childrenOf(app.pid()).join('\n'), testing::Not(HasText("velmora-voice")));
    // The log and the marker file are both compared with this one text, so they have to give the
    // same reason word for word.
    const QString reason = "The voice's configuration cannot be used: its sample rate, 0, is not one that a voice has.";
    EXPECT_THAT(app.log(), HasText("Flite speaks, since the Piper voice cannot be used: " + reason));
    EXPECT_THAT(app.log(), testing::Not(HasText("No speaker was found")));
    // The voice shows as broken, with the reason, until it is got again; it is not taken for ready at the next start.
    EXPECT_EQ(Sandbox::read(folder + "/broken.txt"), reason.toUtf8());
}

TEST_F(MainRoad, ATypedRequestCarriesTheClipboardsImage) {
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    picture.save(Sandbox::path("picture.png"));
    Desktop::copyImage(Sandbox::path("picture.png"));
    startWith(BrainStandIn::chat({"A plain teal rectangle."}));

    RunningApp::openBar();
    const QRect before = Desktop::geometry(bar);
    EXPECT_EQ(before.width(), 680);
    // QRect counts its right edge as part of it: a bar 680 wide from x 380 ends at 1059, and the
    // middle, 719.5, is rounded down. That is the centre of a screen 1440 wide.
    EXPECT_EQ(before.center().x(), 719);
    Desktop::type("Describe this");
    // The control is placed from the bar's right edge, 28 to the left and 36 down, so it is found
    // wherever the bar stands.
    Desktop::click(before.topRight() + QPoint(-28, 36));
    // The bar grows to show the attached picture. Return waits for that, or the request could
    // leave without it.
    ASSERT_TRUE(waitUntil([&] { return Desktop::geometry(bar).height() > before.height(); }));
    // It has to grow downwards, with its top left corner in place.
    EXPECT_EQ(Desktop::geometry(bar).topLeft(), before.topLeft());
    Desktop::screenshot("journey-attached", bar);
    Desktop::press("Return");

    // The clipboard got a PNG file, so a JPEG in the request means that the picture was encoded
    // again.
    EXPECT_THAT(firstRequest(), testing::AllOf(HasText("Describe this"), HasText("data:image/jpeg;base64,")));
    EXPECT_TRUE(Desktop::showsText(bar, "teal rectangle"));
}

TEST_F(MainRoad, EscapeInMidStreamClosesTheRequestAndGivesTheKeyboardBack) {
    // The reply stops without an end, so the stream is still open when Escape is pressed.
    startWith(BrainStandIn::chat({"Once upon a time there lived "}, StandInReply::Ending::stall));
    // Opened before the bar, so that another window has the keyboard to give up and to get back.
    const Terminal terminal;
    RunningApp::ask("Tell a story");
    ASSERT_TRUE(Desktop::showsText(bar, "upon a time"));
    Desktop::screenshot("journey-streaming", bar);

    Desktop::press("Escape");
    EXPECT_TRUE(Desktop::hides(bar));
    // A hidden bar could still have its request running; the closed connection shows that it was
    // dropped.
    EXPECT_TRUE(waitUntil([this] { return brain.openConnections() == 0; }));
    EXPECT_TRUE(Desktop::hasKeyboard(Terminal::title));
}

TEST_F(MainRoad, AClickElsewhereDismissesTheIdleBarButTheShortcutDoesNot) {
    RunningApp::setDefault("velmora.commandBar.dismissBehavior", "click_outside_when_idle");
    app.start({"--mock"});
    const Terminal terminal;
    RunningApp::openBar();
    // The second press meets a bar that is already open and must leave it so. Nothing marks a bar
    // that stays, hence the fixed wait before the look.
    RunningApp::openBar();
    runEventLoop(500ms);
    EXPECT_TRUE(Desktop::findWindow(bar));

    Desktop::click(Desktop::geometry(Terminal::title).center());
    EXPECT_TRUE(Desktop::hides(bar));
}

TEST_F(MainRoad, TheModeSurvivesARestartAndPicksTheMockScript) {
    app.start({"--mock"});
    RunningApp::openBar();
    ASSERT_TRUE(Desktop::showsText(bar, "anything"));
    Desktop::press("ctrl+2");
    Desktop::press("ctrl+q");
    // The program has to end by itself here, so the mode was stored by its own way out and not cut
    // off by stop.
    ASSERT_TRUE(app.quits());
    app.stop();

    const ScopedEnvironment dark("VELMORA_APPEARANCE", "dark");
    app.start({"--mock"});
    // No speech is played: the mock script supplies the words shown while the keys are held, and
    // the rest after they are let go.
    Desktop::hold("alt+z");
    EXPECT_TRUE(Desktop::showsText(bar, "Remote work"));
    Desktop::letGo("alt+z");
    EXPECT_TRUE(Desktop::showsText(bar, "make up for it"));
    Desktop::screenshot("journey-mock-dark", bar);
}

TEST_F(MainRoad, AScriptedRunAsksNoOutsideServiceAndItsFooterNamesTheScript) {
    const StandInServer web;
    // A list builds each entry in place and never moves it, as a vector would when it grows; each
    // variable stays set until the test ends.
    std::list<ScopedEnvironment> roots;
    // Each service gets a path of its own on the one server, so the path in a failure names the
    // service that was asked.
    for (const Service service :
         {Service::forecast, Service::geocoding, Service::places, Service::ipLocation, Service::instantAnswers,
          Service::webResults, Service::encyclopedia, Service::backend})
        roots.emplace_back(ServiceAddresses::environmentVariable(service), web.url('/' + rawValue(service)).toString());
    // A cloud brain that would stand in for the local one in a real run.
    const ScopedEnvironment key("GEMINI_API_KEY", "AIzaNeverUsedInAScriptedRun");
    const ScopedEnvironment backendKey("SUPABASE_ANON_KEY", "stand-in-anon-key");
    app.start({"--mock"});
    // The searcher looks up the weather and the web's sources.
    RunningApp::openBar();
    Desktop::press("ctrl+3");
    Desktop::type("what's the weather in London");
    Desktop::press("Return");
    EXPECT_TRUE(Desktop::showsText(bar, "Partly Cloudy"));
    EXPECT_TRUE(Desktop::showsText(bar, "sources shown here are samples"));
    EXPECT_TRUE(Desktop::showsText(bar, "Scripted brain"));
    EXPECT_FALSE(Desktop::readText(bar).contains("answers meanwhile", Qt::CaseInsensitive));
    Desktop::screenshot("journey-mock-weather", bar);
    // Looked at last, when the answer has been shown. Each request is reported as a failure of its
    // own.
    for (const auto& request : web.requests())
        ADD_FAILURE() << "asked " << request.target.toStdString();
}

TEST_F(MainRoad, ASecondStartReopensTheFirstAndSigintQuitsIt) {
    app.start();
    Desktop::run(Sandbox::buildPath("bin/Velmora"), {});
    // The window has to belong to the first process: one opened by the second start would have
    // another process id.
    EXPECT_TRUE(
        waitUntil([this] { return Desktop::findWindow("Velmora").value_or(Desktop::Window()).pid == app.pid(); }));
    // The signal that Ctrl+C sends in a terminal.
    kill(static_cast<pid_t>(app.pid()), SIGINT);
    EXPECT_TRUE(app.quits());
}

} // namespace
