/*
 * Turns files into plain text, with a limit on size for every format. Plain text and RTF are read
 * through head(), which takes only the first bytes. PDFs go to a PdfReader, and zipped office
 * documents to the ArchiveEngine module and then to RichText; both open the file by its path, so
 * its size is checked first.
 */
#include "Platform/Documents/Documents.h"

#include "Platform/Documents/ArchiveEngine.h"
#include "Platform/Documents/PdfReader.h"
#include "Platform/Documents/RichText.h"
#include "Platform/Modules/Modules.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 largestDocument = 256 << 20;
constexpr int searchedPages = 60;

std::unexpected<Failure> unreadable(const QString& path) {
    return fail(path + " cannot be read.");
}

bool isOfReadableSize(const QString& path) {
    const QFileInfo file(path);
    return file.isFile() && file.size() <= largestDocument;
}

} // namespace

Result<QByteArray> Documents::head(const QString& path, qsizetype maxBytes) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait here.
    const int file = open(path.toUtf8().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return unreadable(path);
    const auto closer = qScopeGuard([file] { close(file); });
    struct stat status = {};
    // Asks the open descriptor, not the path, so the file that is checked is the one that is read.
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode))
        return unreadable(path);
    QByteArray bytes(std::min<qsizetype>(status.st_size, maxBytes), Qt::Uninitialized);
    const auto length = read(file, bytes.data(), bytes.size());
    if (length < 0)
        return unreadable(path);
    // The file may have shrunk since its size was taken.
    bytes.truncate(length);
    return bytes;
}

Result<QString> Documents::plainText(const QString& path, Extent extent) {
    // 16 KiB for the opening, 2 MiB for the body.
    const auto bytes = head(path, extent == Extent::opening ? 16 << 10 : 2 << 20);
    if (!bytes)
        return fail(bytes.error());
    // The decoder keeps state, so a character that the limit cut in two is no error.
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(*bytes);
    if (decoder.hasError())
        return unreadable(path);
    return text;
}

Result<QString> Documents::pdfText(const QString& path, Extent extent, const std::stop_token& stop) {
    if (!isOfReadableSize(path))
        return unreadable(path);
    // A PdfReader belongs to one thread, so each calling thread keeps its own, with its own
    // process, until the thread ends.
    thread_local PdfReader reader;
    return reader.text(path, extent == Extent::opening ? 1 : searchedPages, stop);
}

Result<QString> Documents::richText(const QString& path, Extent extent) {
    const qsizetype maxBytes = extent == Extent::opening ? 512 << 10 : 8 << 20;
    // A failed read gives an empty signature, which matches neither format and ends as unreadable.
    const QByteArray signature = head(path, 5).value_or(QByteArray());
    if (signature == "{\\rtf")
        return RichText::fromRtf(head(path, maxBytes).value_or(QByteArray()));
    // ZIP archives start with "PK".
    if (!signature.startsWith("PK") || !isOfReadableSize(path))
        return unreadable(path);
    const auto engine = Modules::engine<ArchiveEngine>();
    if (!engine)
        return fail(engine.error());
    // The first entry is where Word keeps its text, the second where OpenDocument does. XML cut
    // off at maxBytes still gives the text before the cut.
    for (const char* entry : {"word/document.xml", "content.xml"}) {
        if (const auto xml = (*engine)->archiveEntry(path.toStdString(), entry, maxBytes))
            return RichText::fromOfficeXml(QByteArray::fromStdString(*xml));
    }
    return unreadable(path);
}

bool Documents::isRichText(QStringView extension) {
    // The comparison heeds case, so "DOCX" is not found.
    static const QStringList extensions{"docx", "doc", "rtf", "odt", "pages"};
    return extensions.contains(extension);
}
