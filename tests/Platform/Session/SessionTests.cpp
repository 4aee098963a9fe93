#include "Platform/Session/LoginItem.h"
#include "Platform/Session/SingleInstance.h"
#include "TestSupport/Testing.h"

#include <QDir>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int modeOf(const QString& path) {
    struct stat status{};
    return lstat(QFile::encodeName(path).constData(), &status) == 0 ? static_cast<int>(status.st_mode & 07777) : -1;
}

/// Requests and reopenings that a first instance heard, as "R" and "T".
struct FirstInstance {
    SingleInstance instance;
    QString requests;

    FirstInstance() {
        QObject::connect(&instance, &SingleInstance::reopenRequested, [this] { requests += 'R'; });
        QObject::connect(&instance, &SingleInstance::toggleListeningRequested, [this] { requests += 'T'; });
    }
};

/// Connects to the socket in `folder` as another user and asks to listen; true once the request was written. The
/// folder is entered first, so that only it needs to be open to that user.
bool askAsAnotherUser(const QString& folder, uid_t user) {
    const QByteArray path = QFile::encodeName(folder);
    const pid_t child = fork();
    if (child == 0) {
        sockaddr_un address{.sun_family = AF_UNIX, .sun_path = "velmora.socket"};
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool sent = chdir(path.constData()) == 0 && setgid(user) == 0 && setuid(user) == 0 &&
                          connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                          write(socket, "toggle-listening\n", 17) == 17;
        _exit(sent ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

TEST(LoginItem, FollowsItsAutostartEntry) {
    const QString entry = ".config/autostart/com.velmora.VelmoraBot.desktop";
    EXPECT_FALSE(LoginItem::isEnabled());
    ASSERT_TRUE(LoginItem::setEnabled(true));
    EXPECT_TRUE(LoginItem::isEnabled());
    EXPECT_THAT(Sandbox::read(entry), HasText("Exec=\"" + QCoreApplication::applicationFilePath() + '"'));

    Sandbox::write(entry, Sandbox::read(entry) + "Hidden=true\n");
    EXPECT_FALSE(LoginItem::isEnabled());
    ASSERT_TRUE(LoginItem::setEnabled(false));
    EXPECT_FALSE(QFile::exists(Sandbox::path(entry)));
}

TEST(SingleInstance, ASecondStartHandsTheFirstItsRequestUntilThatIsGone) {
    std::optional<SingleInstance> first(std::in_place);
    QString requests;
    QObject::connect(&*first, &SingleInstance::reopenRequested, [&] { requests += 'R'; });
    QObject::connect(&*first, &SingleInstance::toggleListeningRequested, [&] { requests += 'T'; });
    ASSERT_TRUE(first->claim());
    EXPECT_FALSE(SingleInstance().claim());
    EXPECT_TRUE(waitUntil([&] { return requests == "R"; }));
    for (int press = 0; press < 2; ++press)
        EXPECT_FALSE(SingleInstance().claim(SingleInstance::Request::toggleListening));
    EXPECT_TRUE(waitUntil([&] { return requests == "RTT"; }));

    first.reset();
    EXPECT_TRUE(SingleInstance().claim());
}

TEST(SingleInstance, EveryStartFindsTheSameFolderOfItsOwnWhateverTheRuntimeFoldersMode) {
    // Qt's own choice, where it finds the runtime folder's mode wrong, is a folder in the temporary one.
    const ScopedEnvironment temporary("TMPDIR", Sandbox::path("tmp"));
    QDir().mkpath(Sandbox::path("tmp"));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString own = runtime + "/velmora-" + QString::number(geteuid());
    EXPECT_EQ(SingleInstance::folder(), own);

    for (const auto& [first, later] : {std::pair{0755, 0700}, {0700, 0755}, {0755, 0755}}) {
        ASSERT_EQ(chmod(QFile::encodeName(runtime).constData(), first), 0);
        std::optional<FirstInstance> running(std::in_place);
        ASSERT_TRUE(running->instance.claim());
        ASSERT_EQ(chmod(QFile::encodeName(runtime).constData(), later), 0);
        EXPECT_FALSE(SingleInstance().claim(SingleInstance::Request::toggleListening)) << std::oct << first << later;
        EXPECT_TRUE(waitUntil([&] { return running->requests == "T"; })) << std::oct << first << later;
        EXPECT_EQ(modeOf(own), 0700);
        EXPECT_TRUE(QDir(Sandbox::path("tmp")).isEmpty());
        running.reset();
    }
    ASSERT_EQ(chmod(QFile::encodeName(runtime).constData(), 0700), 0);

    // A folder of its name that this user opened is closed again; one that leads elsewhere is never used.
    ASSERT_EQ(chmod(QFile::encodeName(own).constData(), 0755), 0);
    EXPECT_EQ(SingleInstance::folder(), own);
    EXPECT_EQ(modeOf(own), 0700);
    QDir(own).removeRecursively();
    ASSERT_TRUE(QFile::link(Sandbox::path("tmp"), own));
    EXPECT_EQ(SingleInstance::folder().error().message, own + " is not a folder.");
    EXPECT_TRUE(SingleInstance().claim());
    EXPECT_TRUE(QDir(Sandbox::path("tmp")).isEmpty());
    QFile::remove(own);
    if (geteuid() == 0) { // One that another user made in its place is not used either.
        ASSERT_TRUE(QDir().mkdir(own));
        ASSERT_EQ(chown(QFile::encodeName(own).constData(), 65534, 65534), 0);
        EXPECT_EQ(SingleInstance::folder().error().message, own + " belongs to another user.");
        EXPECT_TRUE(SingleInstance().claim());
        EXPECT_TRUE(QDir(own).isEmpty());
        QDir().rmdir(own);
    }

    // Without a runtime folder of this user's, both starts use one in the temporary folder.
    const ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    const QString inTemporary = Sandbox::path("tmp/velmora-") + QString::number(geteuid());
    EXPECT_EQ(SingleInstance::folder(), inTemporary);
    FirstInstance running;
    ASSERT_TRUE(running.instance.claim());
    EXPECT_FALSE(SingleInstance().claim());
    EXPECT_TRUE(waitUntil([&] { return running.requests == "R"; }));
    EXPECT_EQ(modeOf(inTemporary), 0700);
}

TEST(SingleInstance, RefusesAnotherUsersRequestAndLogsIt) {
    if (geteuid() != 0)
        GTEST_SKIP() << "Only the superuser can connect as another user.";
    FirstInstance running;
    ASSERT_TRUE(running.instance.claim());
    // As if only the folder's mode had kept others out.
    const QString folder = *SingleInstance::folder();
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0711), 0);
    ASSERT_EQ(chmod(QFile::encodeName(folder + "/velmora.socket").constData(), 0777), 0);
    constexpr uid_t nobody = 65534;
    ASSERT_TRUE(askAsAnotherUser(folder, nobody));
    EXPECT_TRUE(
        waitUntil([] { return Warnings::loggedLines().join('\n').contains("Refused a request of user 65534"); }));
    runEventLoop(200ms);
    EXPECT_EQ(running.requests, "");

    EXPECT_FALSE(SingleInstance().claim(SingleInstance::Request::toggleListening));
    EXPECT_TRUE(waitUntil([&] { return running.requests == "T"; }));
}
