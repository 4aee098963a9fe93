#pragma once

// What nearly every test needs.

#include "TestSupport/Printers.h"
#include "TestSupport/Sandbox.h"
#include "TestSupport/Waiting.h"
#include "TestSupport/Warnings.h"

#include <gmock/gmock.h>

#include <initializer_list>
#include <utility>

using namespace std::chrono_literals;

/// Checks a function of one text against a table of what it gives for each.
template <typename Function>
void expectEach(const Function& function, std::initializer_list<std::pair<const char*, const char*>> table) {
    for (const auto& [given, expected] : table)
        EXPECT_EQ(function(given), expected) << given;
}
