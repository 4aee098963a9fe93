/*
 * Opens URLs in the desktop's default application and shows files in the file manager. Both calls
 * block, so the tasks pass them to Async::run with the argument copied into the lambda. Showing a
 * file asks the file manager over D-Bus first and falls back to opening the folder that holds it.
 */
#include "Platform/Apps/LaunchContext.h"
#include "Platform/Workspace/Workspace.h"
#include "Support/Async.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>

#include <gio/gio.h>

namespace {

Result<> openWithDefaultApp(const QUrl& url) {
    // Checked first, so that a missing file is not reported as one that no application can open.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return fail(url.toLocalFile() + " no longer exists.");
    g_autoptr(GAppLaunchContext) context = newChildLaunchContext();
    g_autoptr(GError) error = nullptr;
    if (g_app_info_launch_default_for_uri(url.toEncoded().constData(), context, &error))
        return {};
    // Errors of other domains pass on their own text. A G_IO_ERROR is reported as a missing
    // handler, naming "report.pdf" for a local file and "mailto links" for a mailto address.
    if (error->domain != G_IO_ERROR)
        return fail(QString::fromUtf8(error->message));
    const QString what = url.isLocalFile() ? QFileInfo(url.toLocalFile()).fileName() : url.scheme() + " links";
    return fail(Failure::unavailable("No application is set to open " + what + "."));
}

Result<> showInFileManager(const QString& path) {
    if (!QFileInfo::exists(path))
        return fail(path + " no longer exists.");
    auto call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                               "org.freedesktop.FileManager1", "ShowItems");
    call << QStringList{QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded())} << QString();
    // Waits up to 5 seconds. An error reply, a timeout and an absent service all give a type other
    // than ReplyMessage and lead to the fallback.
    if (QDBusConnection::sessionBus().call(call, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage)
        return {};
    return openWithDefaultApp(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

class DesktopWorkspace : public Workspace {
    QCoro::Task<Result<>> open(QUrl url) override {
        return Async::run([url] { return openWithDefaultApp(url); });
    }

    QCoro::Task<Result<>> reveal(QString path) override {
        return Async::run([path] { return showInFileManager(path); });
    }
};

} // namespace

Workspace& Workspace::shared() {
    static DesktopWorkspace instance;
    return instance;
}
