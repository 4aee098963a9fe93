#pragma once

#include "Core/ImageAttachment.h"
#include "Tools/Files/FileResults.h"

#include <stop_token>

struct PhotoSearchResult {
    QList<PhotoHit> hits;
    QList<ImageAttachment> attachments; ///< Of the first four hits, for a brain to look at.
};

namespace PhotoSearch {

/// The pictures in the user's folders that best match the request by name and folder. It blocks.
PhotoSearchResult run(const QString& request, int maxResults, const std::stop_token& stop = {});

} // namespace PhotoSearch
