#pragma once

#include <optional>
#include <string>

/// libzip.
struct ArchiveEngine {
    static constexpr auto moduleName = "ArchiveEngine";

    /// The start of one entry of a ZIP archive, however far the whole would inflate. Nothing when it cannot be read.
    std::optional<std::string> (*archiveEntry)(const std::string& path, const char* entry, std::size_t maxBytes);
};
