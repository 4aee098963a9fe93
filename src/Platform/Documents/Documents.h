#pragma once

#include "Support/Result.h"

#include <stop_token>

/// The text inside files. These block, any thread may call them, and none reads more than a bounded part of a file.
namespace Documents {

enum class Extent {
    opening, ///< The first page, or about as much.
    body,    ///< As much as is worth searching.
};

/// The first bytes of a regular file. It never waits on a FIFO or a device.
Result<QByteArray> head(const QString& path, qsizetype maxBytes);

/// Fails for anything that is not UTF-8.
Result<QString> plainText(const QString& path, Extent extent);

Result<QString> pdfText(const QString& path, Extent extent, const std::stop_token& stop = {});

/// Word (docx), OpenDocument or RTF, told apart by the contents.
Result<QString> richText(const QString& path, Extent extent);

/// Whether a file with this lower-case extension is one for `richText`.
bool isRichText(QStringView extension);

} // namespace Documents
