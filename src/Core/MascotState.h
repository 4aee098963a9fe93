#pragma once

#include "Support/RawValue.h"

/// What the assistant is doing at this moment.
enum class MascotState { idle, listening, thinking, speaking, proactiveCoPilot };

constexpr auto rawValues(MascotState) {
    return std::array{"idle", "listening", "thinking", "speaking", "proactive_co_pilot"};
}
