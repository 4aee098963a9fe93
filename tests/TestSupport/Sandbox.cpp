/*
 * Gives the tests a throw-away root folder and points the process's environment at it. A single
 * `root` is shared by the functions here: `enter` creates it, `path` builds on it, and `leave`
 * destroys it, so paths in the home can only be asked for between those two calls. Reading and
 * writing go through `path`, and `sourcePath` finds the source tree from a text file in the build
 * folder. `ScopedEnvironment` changes one variable on top of this and puts it back when it dies.
 */
#include "TestSupport/Sandbox.h"

#include "Settings/ServiceAddresses.h"
#include "Support/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

std::optional<QTemporaryDir> root;

// No value removes the variable, which code can tell apart from a variable that is set to an empty
// text.
void setVariable(const char* name, const std::optional<QString>& value) {
    if (value)
        qputenv(name, value->toUtf8());
    else
        qunsetenv(name);
}

} // namespace

void Sandbox::enter() {
    // QTemporaryDir replaces the X's with characters that make the name unique. This comes first
    // because `path` reads `root`.
    root.emplace(QDir::tempPath() + "/velmora-test-XXXXXX");
    setVariable("HOME", path());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "GEMINI_API_KEY",
                             "ANTHROPIC_API_KEY", "SUPABASE_ANON_KEY", "GOOGLE_SHEETS_WEBHOOK_URL", "WAYLAND_DISPLAY",
                             "VELMORA_LLAMA_SERVER", "VELMORA_SIM_RAM_GB", "VELMORA_LINEART", "TMUX"})
        qunsetenv(name);
    setVariable("XDG_CONFIG_DIRS", root->filePath("etc"));
    for (const Service service : allCases<Service>()) {
        const bool isOptional = service == Service::backend || service == Service::whisper;
        // The two optional services are left without an address at all, while the others get one
        // where a connection is refused at once.
        setVariable(ServiceAddresses::environmentVariable(service),
                    isOptional ? std::nullopt : std::optional<QString>("http://127.0.0.1:1"));
    }
    if (!isOnVirtualDesktop()) {
        qunsetenv("DISPLAY");
        setVariable("QT_QPA_PLATFORM", "offscreen");
        setVariable("QT_QUICK_BACKEND", "software");
        setVariable("XDG_RUNTIME_DIR", root->path());
        setVariable("TMUX_TMPDIR", root->path());
        setVariable("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + root->filePath("no-bus"));
        setVariable("PULSE_SERVER", "unix:" + root->filePath("no-sound"));
    }
    resetHome();
}

void Sandbox::resetHome() {
    std::error_code ignored;
    std::filesystem::remove_all(path().toStdString(), ignored); // QDir would leave names that are not UTF-8.
    QDir().mkpath(path());
}

void Sandbox::leave() {
    // This comes before the reset, because it needs `root` for the path, and because QTemporaryDir
    // deletes its contents by way of QDir.
    resetHome();
    root.reset();
}

bool Sandbox::isOnVirtualDesktop() {
    return qEnvironmentVariableIsSet("VELMORA_DESKTOP");
}

QString Sandbox::path(const QString& relative) {
    // An absolute argument is kept as it is, and a relative one lands in the home: "a/../b" gives
    // "home/b" under the root.
    return QDir::cleanPath(QDir(root->filePath("home")).absoluteFilePath(relative));
}

QString Sandbox::write(const QString& file, const QByteArray& contents) {
    QDir().mkpath(QFileInfo(path(file)).absolutePath());
    QFile output(path(file));
    EXPECT_TRUE(output.open(QIODevice::WriteOnly) && output.write(contents) == contents.size()) << qPrintable(file);
    return path(file);
}

QByteArray Sandbox::read(const QString& file) {
    return Files::read(path(file)).value_or(QByteArray());
}

QString Sandbox::buildPath(const QString& relative) {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../" + relative);
}

QString Sandbox::sourcePath(const QString& relative) {
    return QDir::cleanPath(QString::fromUtf8(read(buildPath("source-folder.txt"))) + '/' + relative);
}

ScopedEnvironment::ScopedEnvironment(QByteArray name, const std::optional<QString>& value) : m_name(std::move(name)) {
    // A variable that was unset leaves `m_previous` without a value, so the destructor unsets it
    // again.
    if (qEnvironmentVariableIsSet(m_name))
        m_previous = qEnvironmentVariable(m_name);
    setVariable(m_name, value);
}

ScopedEnvironment::~ScopedEnvironment() {
    setVariable(m_name, m_previous);
}
