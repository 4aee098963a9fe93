#include "Journeys/RunningApp.h"

#include "Platform/Defaults/Defaults.h"
#include "Platform/Folders/Folders.h"
#include "Settings/KeychainStore.h"
#include "Support/Process.h"
#include "Support/Text.h"
#include "TestSupport/DesktopSound.h"

namespace {

QString defaultsPath() {
    return Folders::config() + "/defaults.json";
}

} // namespace

RunningApp::RunningApp() {
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // The keyring outlives the test's home, so a sign-in or key of an earlier test would be found here. Without a
    // keyring this fails, and there is nothing to clear.
    std::ignore = await(Process::run(
        {.program = "secret-tool", .arguments = {"clear", "service", "com.velmora.VelmoraBot"}, .timeout = patience}));
    setDefault("hasCompletedOnboarding", true);
}

RunningApp::~RunningApp() {
    if (m_isStarted && testing::Test::HasFailure())
        Desktop::screenshot(QString("failed-" + QString(testing::UnitTest::GetInstance()->current_test_info()->name()))
                                .replace('/', '-'));
    stop();
    if (testing::Test::HasFailure())
        std::cerr << "The program's log:\n" << log();
}

void RunningApp::setDefault(const QString& key, const QJsonValue& value) {
    Defaults defaults(defaultsPath());
    defaults.set(key, value);
    EXPECT_TRUE(defaults.flush());
}

QJsonValue RunningApp::storedDefault(const QString& key) {
    return Json::parseObject(Sandbox::read(defaultsPath())).value_or(QJsonObject()).value(key);
}

bool RunningApp::brainIsReady() {
    return stores("com.velmora.VelmoraBot.vault.quillo-router-api-key", QJsonValue::Undefined);
}

bool RunningApp::stores(const QString& key, const QJsonValue& value) {
    const bool isStored = waitUntil([&] { return storedDefault(key) == value; });
    if (!isStored)
        std::cerr << key.toStdString() << " holds "
                  << Json::compact(QJsonObject{{"value", storedDefault(key)}}).toStdString() << '\n';
    return isStored;
}

void RunningApp::useBrain(const StandInServer& server) {
    setDefault("velmora.brain.selected", "quillo");
    setDefault("velmora.quillo.baseURL", server.url("/v1").toString());
    setDefault("velmora.quillo.model", "stand-in");
    // The program moves this into the keyring.
    setDefault("com.velmora.VelmoraBot.vault." + KeychainItem::routerKey, "stand-in-key");
}

void RunningApp::start(const QStringList& arguments) {
    launch(Sandbox::buildPath("bin/Velmora"), arguments);
}

void RunningApp::startOffline(const QStringList& arguments) {
    // The shell becomes the program, so that the process id stays the program's.
    launch("unshare", QStringList{"--map-root-user", "--net", "sh", "-c", R"(ip link set lo up && exec "$0" "$@")",
                                  Sandbox::buildPath("bin/Velmora")} +
                          arguments);
}

void RunningApp::startOverEtc(const QString& etc, const QStringList& arguments) {
    launch("unshare",
           QStringList{"--map-root-user", "--mount", "--propagation", "private", "sh", "-c",
                       R"(mount --bind "$1" /etc && shift && exec "$0" "$@")", Sandbox::buildPath("bin/Velmora"), etc} +
               arguments);
}

void RunningApp::launch(const QString& program, const QStringList& arguments) {
    m_log.clear();
    m_isStarted = true;
    m_process.start(program, arguments);
    ASSERT_TRUE(waitUntil([this] {
        return Text::containsAny(log(), {u" to talk.", u"Could not register"}) ||
               m_process.state() == QProcess::NotRunning;
    }));
    ASSERT_EQ(m_process.state(), QProcess::Running);
    // What the program does to start is timed on its own; stalls count from when it is ready for its user.
    const auto probe = qScopeGuard([this] { m_stallProbe = std::make_unique<StallProbe>(pid()); });
    // The desktop's own shortcut starts it to talk, and then no settings window opens.
    if (!storedDefault("hasCompletedOnboarding").toBool() || arguments.contains("--onboarding") ||
        arguments.contains("--toggle-listening"))
        return;
    ASSERT_TRUE(Desktop::hasKeyboard(settingsWindow));
    if (!keepsSettingsWindow) {
        // As the window manager closes it; on a busy machine the first press may come before the manager has taken
        // the window as the one with the keyboard.
        Desktop::press("alt+F4");
        if (!Desktop::hides(settingsWindow)) {
            ASSERT_TRUE(Desktop::hasKeyboard(settingsWindow));
            Desktop::press("alt+F4");
        }
        ASSERT_TRUE(Desktop::hides(settingsWindow));
    }
}

void RunningApp::stop() {
    if (!std::exchange(m_isStarted, false))
        return;
    m_stallProbe.reset();
    m_process.terminate();
    EXPECT_TRUE(quits());
    for (const QString& line : Text::lines(log()))
        EXPECT_FALSE(Warnings::isProgrammingFault(line)) << line;
}

void RunningApp::killHard() {
    if (!std::exchange(m_isStarted, false))
        return;
    m_stallProbe.reset();
    m_process.kill();
    EXPECT_TRUE(waitUntil([this] { return m_process.state() == QProcess::NotRunning; }));
}

bool RunningApp::quits() {
    return waitUntil([this] { return m_process.state() == QProcess::NotRunning; }) &&
           m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

void RunningApp::openBar(const QString& shortcut) {
    Desktop::press(shortcut);
    ASSERT_TRUE(Desktop::hasKeyboard(bar));
}

void RunningApp::holdAndSay(const QString& speech) {
    Desktop::hold("alt+z");
    ASSERT_TRUE(waitUntil(DesktopSound::isMicrophoneOpen));
    DesktopSound::say(speech);
    runEventLoop(300ms);
}

void RunningApp::ask(const QString& text) {
    openBar();
    Desktop::type(text);
    Desktop::press("Return");
}

qint64 RunningApp::processorTicks() const {
    const QByteArray line = Sandbox::read(QString("/proc/%1/stat").arg(pid()));
    if (line.isEmpty())
        return -1;
    // The name in brackets may hold blanks, so fields are counted from its end.
    const auto fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

bool RunningApp::settles() {
    m_stallProbe.reset();
    return waitUntil([this] {
        const qint64 before = processorTicks();
        runEventLoop(1s);
        return before >= 0 && processorTicks() == before;
    });
}

double RunningApp::privateMegabytes(qint64 pid) {
    const QString status = QString::fromUtf8(Sandbox::read(QString("/proc/%1/status").arg(pid)));
    return Text::pattern(R"(RssAnon:\s+(\d+) kB)").match(status).captured(1).toDouble() / 1024;
}

QString RunningApp::log() {
    return QString::fromUtf8(m_log += m_process.readAll());
}
