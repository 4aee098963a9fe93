// Finder, Photos and Safari.

#include "Platform/Folders/Folders.h"
#include "Platform/Workspace/Workspace.h"
#include "Support/Async.h"
#include "Support/Files.h"
#include "Tools/Apps/AppRunners.h"

#include <QDir>

#include <filesystem>

namespace AppRunners {
namespace {

// Starts with a blank because it is appended straight after a finished sentence. It is shown when
// no page text came back.
const QString javaScriptNote =
    " (Note: To let Velmora read webpage text, enable Safari → Settings → Advanced → Show features for web "
    "developers, then check Develop → Allow JavaScript from Apple Events.)";

// An empty name passes only when no title was given and the path is not a folder yet; the last
// part of the path is then the new folder. A title that leaves no usable name is refused, and so
// is a missing title for a folder that already exists.
Result<QString> makeFolder(QString path, const QString& title) {
    const QString name = Files::safeName(title, {});
    if (name.isEmpty() && (!title.isEmpty() || QFileInfo(path).isDir()))
        return fail("A name for the folder is needed.");
    // A path that already ends in the name is left as it is, so “~/Documents/Trips” with the title
    // “Trips” does not become “Trips/Trips”.
    if (!name.isEmpty() && QFileInfo(path).fileName() != name)
        path += '/' + name;
    // With an error code the call reports instead of throwing. It creates missing parents too, and
    // a folder that exists already is no error.
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(path).toStdString(), error);
    if (error)
        return fail(QString::fromStdString(error.message()) + ".");
    return path;
}

Outcome createFolder(AppAction action, QString location) {
    const auto path =
        co_await Async::run([location, title = action.command.title] { return makeFolder(location, title); });
    if (!path)
        co_return action.failed("create folder", path.error());
    // A stop that arrives after the folder was made skips the reveal alone. The reply still counts
    // as done and tells where the folder is.
    const bool isShown = !action.stop.stop_requested() && co_await action.facilities.workspace.reveal(*path);
    const QString name = QFileInfo(*path).fileName();
    co_return action.done(isShown ? "Created folder “" + name + "” and revealed it in Finder."
                                  : "Created folder “" + name + "” in " +
                                        Folders::abbreviatingHome(QFileInfo(*path).path()) + ".",
                          {{"path", *path}});
}

// The fallback of runSafari() when the tab itself could not be read. On a Mac a missing window
// list is tolerated and ends in a stock title; elsewhere an error or an empty list fails the
// action.
Outcome readFrontWindowTitle(AppAction action) {
    const bool isMac = action.facilities.scripts.drivesMacApps();
    const auto windows =
        co_await Async::run([apps = action.facilities.runningApps, app = action.app] { return apps.windowsOf(app); });
    if (!isMac && (!windows || windows->isEmpty()))
        co_return action.failed("read the active tab",
                                windows ? Failure::failed("The browser has no open window.") : windows.error());
    // The title found so far is offered before the next window's, so an earlier window takes
    // precedence over later ones.
    QString title;
    for (const DesktopWindow& window : windows.value_or(QList<DesktopWindow>()))
        title = firstGiven({title, window.title.trimmed()});
    title = firstGiven({title, "Active Safari Window"});
    co_return action.done("Inspected Safari front window (“" + title + "”)." + (isMac ? javaScriptNote : QString()),
                          {{"window_title", title}});
}

} // namespace

// A relative path is resolved against the home folder and an absolute one is kept. Creating is
// checked before the empty location is handed on, so a new folder without a location goes to the
// desktop.
Outcome runFinder(AppAction action) {
    const QString given = firstGiven({action.command.path, action.command.query});
    const QString location =
        given.isEmpty() ? Folders::desktop()
                        : QDir::cleanPath(QDir(Folders::home()).absoluteFilePath(Folders::expandingUserFolder(given)));
    if (action.isAny({u"create", u"mkdir", u"new_folder"}))
        co_return co_await createFolder(action, location);
    if (given.isEmpty() && (action.isOpening() || action.isLookingInto()))
        co_return co_await openOrInspect(action);

    // cleanPath() has dropped a closing slash, so “Downloads/” still yields “Downloads” here and
    // not an empty name.
    const QString name = QFileInfo(location).fileName();
    if (const auto result = co_await action.run(Script::Reveal{location}); !result)
        co_return action.failed("reveal “" + name + "”", result.error());
    co_return action.done("Revealed “" + name + "” in Finder.", {{"path", location}});
}

Outcome runPhotos(AppAction action) {
    const QString text = firstGiven({action.command.query, action.command.title});
    if (action.isLookingInto() || (action.isOpening() && text.isEmpty()))
        co_return co_await openOrInspect(action);

    const qsizetype count = co_await action.facilities.countPhotos(text, 6, action.stop);
    // A failure to open Photos does not lose the count: the reply is still done and carries both
    // the matches and the error.
    const auto opened = co_await action.run(Script::Activate{action.app});
    const QString found = "Found " + Text::counted(count, "photo") + " matching “" + text + "”";
    const QJsonObject details{{"matches", count}};
    if (!opened)
        co_return action.done(found + ", but couldn't open Photos: " + opened.error().message, details);
    co_return action.done(count > 0 ? found + " and opened Photos." : "Opened Photos for “" + text + "”.", details);
}

Outcome runSafari(AppAction action) {
    if (action.isOpening()) {
        const QString address = firstGiven({action.command.path, action.command.query});
        co_return co_await (address.isEmpty() ? activate(action) : openAddress(action, address));
    }
    // An error turns into empty text, which lacks the separator and so leads to the window titles
    // below.
    const QString output = (co_await action.run(Script::ReadSafariTab{})).value_or(QString());
    // Must come before the fallback, or a cancelled read would be taken for an unreadable tab and
    // start another query.
    if (action.stop.stop_requested())
        co_return action.failed("read the active tab", Failure::cancelled());
    if (!output.contains("|||"))
        co_return co_await readFrontWindowTitle(action);

    // The added blank completes a separator at the very end: “Title ||| address |||” splits into
    // the title, the address and an empty excerpt. Without it the address would keep the “|||”.
    // Pieces that are missing come back empty from value().
    const QStringList pieces = (output + ' ').split(" ||| ");
    const QString title = pieces.value(0);
    const QString address = pieces.value(1).trimmed();
    const QString excerpt = Text::prefix(pieces.value(2).trimmed(), 600);
    co_return action.done("Read active Safari tab “" + title + "” (" + address + ")." +
                              (excerpt.isEmpty() ? javaScriptNote : QString()),
                          {{"title", title}, {"url", address}, {"excerpt", excerpt}});
}

} // namespace AppRunners
