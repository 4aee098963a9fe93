#include "Tools/Files/OrganizerTarget.h"

#include "Platform/Folders/Folders.h"
#include "Support/Files.h"
#include "Support/Text.h"

#include <QDir>
#include <QFileInfo>

namespace {

/// "~/Downloads" means the downloads folder also where the desktop calls it something else.
QString inHome(const QString& relative) {
    const QString literal = Folders::home() + '/' + relative;
    const QString first = relative.section('/', 0, 0);
    const QHash<QString, QString> userFolders{
        {"Downloads", Folders::downloads()}, {"Desktop", Folders::desktop()}, {"Documents", Folders::documents()}};
    if (userFolders.contains(first) && userFolders[first] != Folders::home() &&
        !QFileInfo::exists(Folders::home() + '/' + first))
        return userFolders[first] + relative.mid(first.size());
    return literal;
}

QString described(const QString& text, FileOrganizerMode mode) {
    const QString lowered = text.toLower();
    if (lowered.contains("download"))
        return Folders::downloads();
    if (lowered.contains("desktop"))
        return Folders::desktop();
    if (lowered.contains("document"))
        return Folders::documents();
    if (mode != FileOrganizerMode::businessWebsiteScaffold)
        return Folders::downloads();
    const QString name = Text::containsAny(lowered, {u"website", u"business"}) ? QString() : text;
    return Folders::documents() + '/' + Files::safeName(name, "BusinessWebsite").replace(' ', '-');
}

} // namespace

Result<QUrl> OrganizerTarget::resolvePath(const QString& target, FileOrganizerMode mode) {
    const QString text = target.trimmed();
    if (text.startsWith('/') && !QFileInfo::exists(text))
        return fail("The folder " + text + " does not exist.");
    QString path;
    if (text.startsWith('/'))
        path = text;
    else if (text == "~" || text.startsWith("~/"))
        path = inHome(text.mid(2));
    else if (mode == FileOrganizerMode::organizeAllFiles && text.section(' ', 0, 0).contains('/'))
        path = inHome(text);
    else
        path = described(text, mode);
    return QUrl::fromLocalFile(QDir::cleanPath(path));
}
