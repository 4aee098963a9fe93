#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// Keeps tests away from the real home, display, keyring and network.
namespace Sandbox {

/// Before the application exists. Every service address then points at a closed port on loopback; away from the
/// virtual desktop there is also no display, bus or sound server.
void enter();

/// Empties the home folder, as is done before each test.
void resetHome();
void leave();

bool isOnVirtualDesktop();

/// An absolute path in the throw-away home.
QString path(const QString& relative = {});

/// Writes a file, with its folders, at a path that is absolute or in the home, and returns the absolute path.
QString write(const QString& path, const QByteArray& contents);
QByteArray read(const QString& path);

/// An absolute path in the build folder, such as "bin/Velmora", and one in the source tree.
QString buildPath(const QString& relative);
QString sourcePath(const QString& relative);

} // namespace Sandbox

/// Sets or unsets an environment variable for as long as it lives.
class ScopedEnvironment {
public:
    ScopedEnvironment(QByteArray name, const std::optional<QString>& value);
    ~ScopedEnvironment();
    Q_DISABLE_COPY_MOVE(ScopedEnvironment)

private:
    QByteArray m_name;
    std::optional<QString> m_previous;
};

/// While it lives, no model server can be found: none is named, no private folder is looked in, and the path holds
/// only the sandbox's own programs.
struct WithoutModelServer {
    ScopedEnvironment named{"VELMORA_LLAMA_SERVER", std::nullopt};
    ScopedEnvironment privateFolders{"VELMORA_ENGINES", ""};
    ScopedEnvironment path{"PATH", Sandbox::path("bin")};
};
