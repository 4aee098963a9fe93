#include "Platform/Documents/DocumentEngine.h"

#include <poppler-document.h>
#include <poppler-page.h>
#include <zip.h>

#include <algorithm>
#include <memory>

namespace {

std::optional<std::string> pdfText(const std::string& path, int pages, const std::stop_token& stop) {
    const std::unique_ptr<poppler::document> document(poppler::document::load_from_file(path));
    if (!document || document->is_locked())
        return std::nullopt;
    std::string text;
    for (int index = 0; index < std::min(pages, document->pages()) && !stop.stop_requested(); ++index) {
        if (const std::unique_ptr<poppler::page> page{document->create_page(index)}) {
            const auto bytes = page->text({}, poppler::page::non_raw_non_physical_layout).to_utf8();
            text.append(bytes.begin(), bytes.end()).push_back('\n');
        }
    }
    return text;
}

std::optional<std::string> archiveEntry(const std::string& path, const char* entry, std::size_t maxBytes) {
    const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(path.c_str(), ZIP_RDONLY, nullptr),
                                                                 zip_discard);
    zip_stat_t status;
    if (!archive || zip_stat(archive.get(), entry, 0, &status) != 0)
        return std::nullopt;
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(archive.get(), entry, 0), zip_fclose);
    if (!file)
        return std::nullopt;
    std::string contents(std::min<zip_uint64_t>(status.size, maxBytes), '\0');
    const auto length = zip_fread(file.get(), contents.data(), contents.size());
    if (length < 0)
        return std::nullopt;
    contents.resize(length);
    return contents;
}

} // namespace

extern "C" const void* velmoraEngine() {
    poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
    static constexpr DocumentEngine engine{pdfText, archiveEntry};
    return &engine;
}
