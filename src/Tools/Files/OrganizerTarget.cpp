/*
 * Turns the words given as a target into a folder, and decides whether a folder may be organized.
 * `resolvePath` strips quotes and punctuation, then takes the text as a path or, failing that, as
 * a description. `organizable` is a separate check on the real location, which `resolvePath` does
 * not make.
 */
#include "Tools/Files/OrganizerTarget.h"

#include "Platform/Folders/Folders.h"
#include "Support/Files.h"
#include "Support/Text.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The first match wins, so "downloads on my desktop" means the downloads folder. A scaffold never
// lands in the home folder itself: text that names no known folder becomes a new folder's name
// under documents.
QString described(const QString& text, FileOrganizerMode mode) {
    const QString lowered = text.toLower();
    if (lowered.contains("download"))
        return Folders::downloads();
    if (lowered.contains("desktop"))
        return Folders::desktop();
    if (lowered.contains("document"))
        return Folders::documents();
    if (mode != FileOrganizerMode::businessWebsiteScaffold &&
        Text::containsAnyWord(lowered, {u"home folder", u"home directory", u"home dir", u"my home"}))
        return Folders::home();
    if (mode != FileOrganizerMode::businessWebsiteScaffold)
        return Folders::downloads();
    const QString name = Text::containsAny(lowered, {u"website", u"business"}) ? QString() : text;
    return Folders::documents() + '/' + Files::safeName(name, "BusinessWebsite").replace(' ', '-');
}

} // namespace

QString OrganizerTarget::withoutPunctuation(const QString& path) {
    static const auto opening = Text::pattern(R"(^["'“‘]+)");
    static const auto closing = Text::pattern(R"([.,;:!?"'”’]+$)");
    QString text = path.trimmed().remove(opening);
    const auto match = closing.match(text);
    if (!match.hasMatch())
        return text;
    const QString run = match.captured();
    text.truncate(match.capturedStart());
    // Dots after a slash, or alone, are part of the path: "~/.," gives "~/.", while "Downloads."
    // loses its dot.
    if (text.isEmpty() || text.endsWith('/')) {
        const qsizetype dots = std::ranges::find_if(run, [](QChar c) { return c != '.'; }) - run.begin();
        text += run.first(dots);
    }
    return text;
}

Result<QUrl> OrganizerTarget::resolvePath(const QString& target, FileOrganizerMode mode) {
    const QString text = withoutPunctuation(target);
    if (text.startsWith('/') && !QFileInfo::exists(text))
        return fail("The folder " + text + " does not exist.");
    QString path;
    if (text.startsWith('/'))
        path = text;
    else if (text == "~" || text.startsWith("~/"))
        path = Folders::expandingUserFolder(text);
    else if (mode == FileOrganizerMode::organizeAllFiles && text.section(' ', 0, 0).contains('/'))
        path = Folders::expandingUserFolder("~/" + text);
    else
        path = described(text, mode);
    return QUrl::fromLocalFile(QDir::cleanPath(path));
}

Result<QUrl> OrganizerTarget::organizable(const QUrl& folder) {
    const QString shown = Folders::abbreviatingHome(folder.toLocalFile());
    const QString home = QFileInfo(Folders::home()).canonicalFilePath();
    // Resolves links, so a link in the home folder that leads elsewhere is judged by where it
    // leads. Empty when the folder does not exist.
    const QString real = QFileInfo(folder.toLocalFile()).canonicalFilePath();
    if (real.isEmpty())
        return fail("The folder " + shown + " does not exist.");
    // The slash keeps "/home/me2" from passing as inside "/home/me". With an empty home every
    // absolute path would match, hence the first test.
    const bool inHome = !home.isEmpty() && (real == home || real.startsWith(home + '/'));
    if (!inHome)
        return fail("Velmora only organizes your home folder and the folders in it, and " + shown + " is outside it.");
    // Only the steps below home count, so a dot in the path to home itself does no harm.
    const QStringList steps = real.mid(home.size()).split('/', Qt::SkipEmptyParts);
    if (std::ranges::any_of(steps, [](const QString& step) { return step.startsWith('.'); }))
        return fail("Velmora does not organize hidden folders, and " + shown + " is one or lies inside one.");
    return folder;
}
