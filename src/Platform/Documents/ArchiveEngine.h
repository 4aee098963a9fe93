#pragma once

#include <optional>
#include <stop_token>
#include <string>

/// Poppler and libzip. Each function gives nothing for a file that it cannot read.
struct DocumentEngine {
    static constexpr auto moduleName = "DocumentEngine";

    /// The UTF-8 text of the first pages.
    std::optional<std::string> (*pdfText)(const std::string& path, int pages, const std::stop_token& stop);

    /// The start of one entry of a ZIP archive, however far the whole would inflate.
    std::optional<std::string> (*archiveEntry)(const std::string& path, const char* entry, std::size_t maxBytes);
};
