#pragma once

#include "Support/RawValue.h"

enum class AssistantMode { assistant, debater, searcher, fileSearcher, photoSearcher, custom };

constexpr auto rawValues(AssistantMode) {
    return std::array{"assistant", "debater", "searcher", "file_searcher", "photo_searcher", "custom"};
}

/// The digit of the mode's keyboard shortcut.
constexpr int shortcutIndex(AssistantMode mode) {
    return static_cast<int>(mode) + 1;
}

QString title(AssistantMode mode);
QString symbolName(AssistantMode mode);
