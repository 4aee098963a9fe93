/*
 * Keeps notes as Markdown text on disk and caches nothing, so each search reads the files afresh.
 * Titles and bodies are escaped when written and unescaped for searching, which lets a search
 * compare plain words. Creating and appending share one lock, while searching takes none.
 */
#include "Tools/Apps/NoteFiles.h"

#include "Platform/Folders/Folders.h"
#include "Support/Files.h"

#include <QDir>
#include <QRegularExpression>

#include <mutex>

namespace {

std::mutex writeMutex;

/// Dictated text must not turn into markup, links or images.
QString escaped(QString text) {
    static const QRegularExpression markup(R"([\\`*_<\[]|^[#>]|&(?=#?\w+;))", QRegularExpression::MultilineOption);
    // Continues behind both the new backslash and the character it escapes; one step less would
    // find the same character for ever. "a*b" becomes "a\*b", and the search goes on at "b".
    for (qsizetype index = text.indexOf(markup); index >= 0; index = text.indexOf(markup, index + 2))
        text.insert(index, '\\');
    return text;
}

QString unescaped(QString markdown) {
    static const QRegularExpression escape(R"(\\([[:punct:]]))");
    return markdown.replace(escape, R"(\1)");
}

// The first copy has no number: "Plan.md", then "Plan 2.md".
QString pathOf(const QString& title, int copy = 1) {
    return NoteFiles::folder() + '/' + Files::safeName(title.simplified(), "Velmora Note") +
           (copy > 1 ? ' ' + QString::number(copy) : QString()) + ".md";
}

QByteArray heading(const QString& title) {
    return "# " + escaped(title.simplified()).toUtf8() + '\n';
}

QByteArray paragraph(const QString& body) {
    return body.isEmpty() ? QByteArray() : '\n' + escaped(body).toUtf8() + '\n';
}

} // namespace

QString NoteFiles::folder() {
    return Folders::documents() + "/Notes";
}

Result<> NoteFiles::create(const QString& title, const QString& body) {
    // Held from the search for a free name to the write, or two threads could pick the same name.
    const std::scoped_lock lock(writeMutex);
    int copy = 1;
    while (QFileInfo::exists(pathOf(title, copy)))
        ++copy;
    return Files::write(pathOf(title, copy), heading(title) + paragraph(body));
}

Result<> NoteFiles::append(const QString& title, const QString& body) {
    const std::scoped_lock lock(writeMutex);
    const QString path = pathOf(title);
    // A note that exists but cannot be read must end in an error, since the write below would
    // replace its text.
    const Result<QByteArray> text = QFileInfo::exists(path) ? Files::read(path) : heading(title);
    if (!text)
        return fail(text.error());
    return Files::write(path, *text + (text->endsWith('\n') ? "" : "\n") + paragraph(body));
}

Result<QStringList> NoteFiles::search(const QString& term, qsizetype limit) {
    const QFileInfo info(folder());
    if (info.exists() && !(info.isDir() && info.isReadable()))
        return fail(Folders::abbreviatingHome(folder()) + " cannot be read.");
    QStringList names;
    for (const QFileInfo& file : QDir(folder()).entryInfoList({"*.md"}, QDir::Files, QDir::Time)) {
        // An unreadable note counts as empty, so it can still be found by name.
        const QString text = file.completeBaseName() + '\n' +
                             unescaped(QString::fromUtf8(Files::read(file.filePath()).value_or(QByteArray())));
        if (text.simplified().contains(term.simplified(), Qt::CaseInsensitive))
            names.append(file.completeBaseName());
        if (names.size() == limit)
            break;
    }
    return names;
}
