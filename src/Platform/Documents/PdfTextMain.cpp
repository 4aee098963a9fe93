// Extracts the text of PDFs for PdfReader, in a process of its own, since a damaged or hostile file can make Poppler
// crash or run for ever. A request is "<pages> <path>"; its answer is "+<text>" or "-". Each ends with a NUL.

#include <poppler-document.h>
#include <poppler-page.h>
#include <sys/resource.h>
#include <sys/time.h>

#include <algorithm>
#include <ctime>
#include <iostream>
#include <memory>

namespace {

constexpr int secondsForOneStep = 3;
constexpr std::clock_t timeForOneFile = 2 * CLOCKS_PER_SEC;
constexpr std::size_t longestText = 2 << 20;

/// The process is killed when it uses this much more processor time.
void rearmWatchdog() {
    const itimerval timer{.it_value = {.tv_sec = secondsForOneStep}};
    setitimer(ITIMER_PROF, &timer, nullptr);
}

void limitResources() {
    const rlimit noCoreDumps{};
    setrlimit(RLIMIT_CORE, &noCoreDumps);
#if !__has_feature(address_sanitizer)
    const rlimit memory{rlim_t{1} << 30, rlim_t{1} << 30};
    setrlimit(RLIMIT_DATA, &memory);
#endif
}

std::string answer(const std::string& path, int pages) {
    rearmWatchdog();
    const std::clock_t end = std::clock() + timeForOneFile;
    const std::unique_ptr<poppler::document> document(poppler::document::load_from_file(path));
    if (!document || document->is_locked())
        return "-";
    std::string text = "+";
    for (int index = 0; index < std::min(pages, document->pages()) && std::clock() < end; ++index) {
        rearmWatchdog();
        if (const std::unique_ptr<poppler::page> page{document->create_page(index)}) {
            const auto bytes = page->text({}, poppler::page::non_raw_non_physical_layout).to_utf8();
            text.append(bytes.begin(), bytes.end()).push_back('\n');
        }
    }
    std::erase(text, '\0');
    return text.substr(0, longestText);
}

} // namespace

int main() {
    limitResources();
    poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
    int pages = 0;
    for (std::string path; std::cin >> pages && std::getline(std::cin.ignore(), path, '\0');)
        std::cout << answer(path, pages) << '\0' << std::flush;
}
