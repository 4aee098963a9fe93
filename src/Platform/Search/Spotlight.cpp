/*
 * Filters the files by kind, scores them in parallel, then sorts them and cuts the list to the
 * number asked for. Keywords, names and contents pass through the same folding, so that they can
 * be compared as plain bytes. Each parallel call writes only to the candidate at its own index,
 * which needs no lock; the extracted texts that outlive a search are shared and sit behind a
 * mutex.
 */
#include "Platform/Search/Spotlight.h"

#include "Platform/Documents/Documents.h"
#include "Support/Parallel.h"
#include "Support/Text.h"

#include <QCache>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSet>

#include <cstring>

namespace {

constexpr std::chrono::seconds readingTime{6};
constexpr qsizetype probedBytes = 8 << 10;
constexpr qsizetype searchedBytes = 2 << 20;
constexpr qsizetype rememberedBytes = 32 << 20;

struct Candidate {
    FoundFile file;
    int found = 0;
    // With keywords this is the number found in the name; without, it is the time of the last
    // change in milliseconds.
    qint64 rank = 0; ///< Among those with as many keywords found.
};

bool isImage(const QString& extension) {
    static const QSet<QString> extensions{"jpg",  "jpeg", "png", "heic", "heif", "webp",
                                          "tiff", "tif",  "gif", "svg",  "bmp"};
    return extensions.contains(extension);
}

bool needsExtraction(const QString& extension) {
    return extension == "pdf" || Documents::isRichText(extension);
}

bool isOfKind(const FoundFile& file, Spotlight::Kind kind) {
    static const QSet<QString> texts{"txt", "md", "csv", "tsv", "html", "json", "tex", "xlsx", "pptx", "ods", "odp"};
    if (kind == Spotlight::Kind::any)
        return true;
    const QString extension = file.extension();
    return kind == Spotlight::Kind::image ? isImage(extension)
                                          : needsExtraction(extension) || texts.contains(extension);
}

/// Most text is ASCII, which needs no trip through Unicode.
QByteArray folded(QByteArray utf8) {
    // Gathers the bits of every byte: one byte of 0x80 or more, as in "é", leaves the result at
    // 0x80 or above and sends the whole text through the Unicode folding.
    uchar allBits = 0;
    for (char& byte : utf8) {
        allBits |= byte;
        byte = static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte);
    }
    return allBits < 0x80 ? utf8 : Text::folded(QString::fromUtf8(utf8)).toUtf8();
}

QByteArray extractedText(const FoundFile& file, const std::stop_token& stop) {
    static std::mutex mutex;
    static QCache<QString, QByteArray> remembered(rememberedBytes);
    const QFileInfo info(file.path);
    // Size and time of change are part of the key, so an edited file misses its old entry and is
    // extracted again.
    const QString key = QString("%1 %2 ").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch()) + file.path;
    // The result is copied while the lock is held, since an insertion by another thread may evict
    // the entry. The lock is not held during the extraction, so slow files do not wait for each
    // other.
    if (const std::scoped_lock lock(mutex); remembered.contains(key))
        return *remembered.object(key);

    const auto extracted = file.extension() == "pdf" ? Documents::pdfText(file.path, Documents::Extent::body, stop)
                                                     : Documents::richText(file.path, Documents::Extent::body);
    // Leaves before the insertion, as text from an interrupted extraction may be incomplete and
    // would be remembered as the whole.
    if (stop.stop_requested())
        return {};
    // The compatibility form takes ligatures such as "ﬁ" apart.
    QByteArray text = folded(extracted.value_or(QString()).normalized(QString::NormalizationForm_KD).toUtf8());
    const std::scoped_lock lock(mutex);
    // The cache owns the new array and counts its length and the key's as the cost. A failed
    // extraction is remembered as empty text, and so is not tried again while its entry lasts and
    // the file stays the same.
    remembered.insert(key, new QByteArray(text), text.size() + key.size());
    return text;
}

QByteArray foldedContents(const FoundFile& file, const std::stop_token& stop) {
    const QString extension = file.extension();
    if (isImage(extension))
        return {};
    if (needsExtraction(extension))
        return extractedText(file, stop);
    // A zero byte in the first 8 KiB marks the file as binary. Only a probe that came back full
    // can have more behind it: a file of 3,000 bytes is read once, a longer one again up to 2 MiB.
    QByteArray bytes = Documents::head(file.path, probedBytes).value_or(QByteArray());
    if (bytes.contains('\0'))
        return {};
    if (bytes.size() == probedBytes)
        bytes = Documents::head(file.path, searchedBytes).value_or(QByteArray());
    return folded(std::move(bytes));
}

int countFound(const QByteArray& text, const QByteArrayList& keywords) {
    return static_cast<int>(std::ranges::count_if(keywords, [&](const QByteArray& keyword) {
        return memmem(text.constData(), text.size(), keyword.constData(), keyword.size()) != nullptr;
    }));
}

} // namespace

QList<FoundFile> Spotlight::search(const QList<FoundFile>& files, const Query& query, const std::stop_token& stop) {
    QByteArrayList keywords;
    for (const QString& keyword : query.keywords)
        keywords.append(folded(keyword.toUtf8()));
    std::vector<Candidate> candidates;
    for (const FoundFile& file : files) {
        if (isOfKind(file, query.kind))
            candidates.push_back({file});
    }

    const QDeadlineTimer deadline(readingTime);
    Parallel::forEach(std::ssize(candidates), stop, [&](qsizetype index) {
        auto& [file, found, rank] = candidates[index];
        if (keywords.isEmpty()) {
            rank = QFileInfo(file.path).lastModified().toMSecsSinceEpoch();
            return;
        }
        const QByteArray name = folded(file.name().toUtf8());
        rank = found = countFound(name, keywords);
        // Contents are read only when the name lacks a keyword and time is left. For "tax" and
        // "2023", a file "tax.txt" that contains 2023 keeps rank 1 and gets found 2. The line
        // break keeps a keyword from matching across the seam between name and text.
        if (found < keywords.size() && !deadline.hasExpired())
            found = countFound(name + '\n' + foldedContents(file, stop), keywords);
    });

    // Without keywords nothing is ever counted as found, so zero must not remove a candidate then.
    std::erase_if(candidates, [&](const Candidate& candidate) { return candidate.found == 0 && !keywords.isEmpty(); });
    std::ranges::sort(candidates, [](const Candidate& one, const Candidate& other) {
        // Swapping the two sides puts higher counts and ranks first while paths still ascend. The
        // path settles ties, as the sort itself does not keep equal elements in order.
        return std::tie(other.found, other.rank, one.file.path) < std::tie(one.found, one.rank, other.file.path);
    });
    QList<FoundFile> matches;
    for (qsizetype index = 0; index < std::min<qsizetype>(std::ssize(candidates), query.maxCount); ++index)
        matches.append(candidates[index].file);
    return matches;
}
