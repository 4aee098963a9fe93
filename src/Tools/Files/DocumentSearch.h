#pragma once

#include "Tools/Files/FileResults.h"

#include <stop_token>

namespace DocumentSearch {

/// The eight files in the user's folders that best match the request by name, folder and contents. It blocks.
QList<DocSearchHit> run(const QString& query, const QStringList& fileTypes, const std::stop_token& stop = {});

} // namespace DocumentSearch
