/*
 * Reads the beginning of one entry of a ZIP archive with libzip and offers that function to the
 * program through a table of function pointers.
 */
#include "Platform/Documents/ArchiveEngine.h"

#include <zip.h>

#include <algorithm>
#include <memory>

namespace {

std::optional<std::string> archiveEntry(const std::string& path, const char* entry, std::size_t maxBytes) {
    // Discarding closes the archive without writing anything back.
    const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(path.c_str(), ZIP_RDONLY, nullptr),
                                                                 zip_discard);
    zip_stat_t status;
    if (!archive || zip_stat(archive.get(), entry, 0, &status) != 0)
        return std::nullopt;
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(archive.get(), entry, 0), zip_fclose);
    if (!file)
        return std::nullopt;
    // The smaller size wins: with a limit of 512 KiB, an entry of 3 MiB gives its first 512 KiB.
    std::string contents(std::min<zip_uint64_t>(status.size, maxBytes), '\0');
    const auto length = zip_fread(file.get(), contents.data(), contents.size());
    if (length < 0)
        return std::nullopt;
    contents.resize(length);
    return contents;
}

} // namespace

// C linkage keeps the symbol's name plain for lookup, and the static table outlives the call.
extern "C" const void* velmoraEngine() {
    static constexpr ArchiveEngine engine{archiveEntry};
    return &engine;
}
