#pragma once

#include <Qt>

#include <span>

/// A key that can be part of the shortcut, under each of its names.
struct KnownKey {
    quint32 keyCode; ///< The Mac's virtual key code, which is the stored form.
    Qt::Key key;
    const char* keysym;
    quint32 scanCode; ///< Where it lies on a US keyboard.
    const char* label = nullptr;
};

std::span<const KnownKey> knownKeys();
