#pragma once

#include "Platform/Search/FolderWalk.h"

/// Finds files by name and contents without an index, by reading them on all cores.
namespace Spotlight {

enum class Kind {
    any,
    document, ///< PDF, word-processor and text files.
    image,
};

struct Query {
    /// Each is looked for anywhere in a file's name and text, blind to case and accents. Without any, every file of
    /// the kind matches.
    QStringList keywords;
    Kind kind = Kind::any;
    qsizetype maxCount = 24;
};

/// The matches, best first: those with every keyword, then those with fewer, and among equals those with more of them
/// in the name. Without keywords, the newest first.
///
/// It blocks. Contents are read for some seconds at most, after which the remaining files match by name alone. Text
/// that was costly to extract is remembered, so the next search gets further.
QList<FoundFile> search(const QList<FoundFile>& files, const Query& query, const std::stop_token& stop = {});

} // namespace Spotlight
