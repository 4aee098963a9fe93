#pragma once

#include <cstdint>
#include <functional>
#include <string>

/// libheif, for the format that Qt lacks.
struct HeifEngine {
    static constexpr auto moduleName = "HeifEngine";

    using Receiver = std::function<void(const std::uint8_t* rgba, int width, int height, int stride)>;

    /// Lends the upright pixels to the receiver, unless the file is damaged or has too many.
    void (*decode)(const std::string& path, std::int64_t maxPixels, const Receiver& receiver);
};
