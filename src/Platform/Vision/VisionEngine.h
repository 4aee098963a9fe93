#pragma once

#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

/// Tesseract and OpenCV. A thread loads their models when it first needs them and keeps them until it ends.
struct VisionEngine {
    static constexpr auto moduleName = "VisionEngine";

    struct GrayImage {
        const std::uint8_t* pixels;
        int width;
        int height;
        int stride;
    };

    std::vector<std::string> (*textLines)(const GrayImage& image, const std::stop_token& stop);
    int (*faceCount)(const GrayImage& image);
};
