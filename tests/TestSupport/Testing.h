#pragma once

// What nearly every test needs.

#include "TestSupport/Printers.h"
#include "TestSupport/Sandbox.h"
#include "TestSupport/Waiting.h"
#include "TestSupport/Warnings.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;
