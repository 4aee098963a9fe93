#pragma once

#include "Platform/Shortcuts/GlobalShortcut.h"

/// A key grab on a display connection of its own.
std::unique_ptr<GlobalShortcut> makeX11Shortcut();
