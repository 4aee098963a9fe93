#include "Core/AssistantMode.h"

namespace {

struct Presentation {
    const char* title;
    const char* symbol;
};

constexpr std::array<Presentation, rawValues(AssistantMode{}).size()> presentations{{
    {"Assistant", "sparkle"},
    {"Debater", "bubble.left.and.bubble.right"},
    {"Searcher", "globe"},
    {"File Searcher", "folder"},
    {"Photo Searcher", "photo.on.rectangle"},
    {"Custom", "slider.horizontal.3"},
}};

} // namespace

QString title(AssistantMode mode) {
    return presentations.at(static_cast<std::size_t>(mode)).title;
}

QString symbolName(AssistantMode mode) {
    return presentations.at(static_cast<std::size_t>(mode)).symbol;
}
