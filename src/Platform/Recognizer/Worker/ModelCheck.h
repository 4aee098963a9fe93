#pragma once

// Whether a whisper.cpp model file is whole. whisper.cpp reads past the end of a cut file as if it held zeros, says
// that the model is loaded, and fails only at the first utterance ("map::at"), so the file is walked first, section by
// section, as the engine reads it. Plain C++ over ggml, without Qt.

#include <ggml.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace ModelCheck {

namespace detail {

/// The bytes of a block of values, and the values in a block, of the types that whisper.cpp's models use.
struct Block {
    int64_t bytes = 0;
    int64_t values = 1;
};

inline Block blockOf(int32_t type) {
    switch (type) {
    case 0: return {4, 1};   // 32-bit floats
    case 1: return {2, 1};   // 16-bit floats
    case 2: return {18, 32}; // Q4_0
    case 3: return {20, 32}; // Q4_1
    case 6: return {22, 32}; // Q5_0
    case 7: return {24, 32}; // Q5_1
    case 8: return {34, 32}; // Q8_0
    default: return {};
    }
}

class Reader {
public:
    explicit Reader(std::FILE* file) : m_file(file) {
        if (std::fseek(m_file, 0, SEEK_END) == 0)
            m_size = std::ftell(m_file);
        std::rewind(m_file);
    }

    bool integer(int32_t& value) {
        if (remaining() < long(sizeof value) || std::fread(&value, sizeof value, 1, m_file) != 1)
            return false;
        m_position += long(sizeof value);
        return true;
    }

    /// Small steps stay within the stream's buffer, so that a vocabulary of 50,000 words costs no system calls.
    bool skip(long bytes) {
        if (bytes < 0 || bytes > remaining() || std::fseek(m_file, bytes, SEEK_CUR) != 0)
            return false;
        m_position += bytes;
        return true;
    }

    bool atEnd() const { return remaining() == 0; }
    long remaining() const { return m_size - m_position; }

private:
    std::FILE* m_file;
    long m_size = 0;
    long m_position = 0;
};

} // namespace detail

/// Why the Whisper model at `path` cannot be whole, in a few words ("it is cut short in its vocabulary"), or nothing.
inline std::string damageOf(const std::string& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        return "it is missing or cannot be read";
    detail::Reader in(file.get());
    int32_t magic = 0;
    if (!in.integer(magic) || magic != 0x67676d6c)
        return "it is not a whisper.cpp model";
    int32_t sizes[11] = {};
    for (int32_t& size : sizes) {
        if (!in.integer(size))
            return "it is cut short in its sizes";
    }
    int32_t melBins = 0;
    int32_t frequencies = 0;
    if (!in.integer(melBins) || !in.integer(frequencies))
        return "it is cut short in its filters";
    // Whisper's filters have a row for each of its mel bins. A file of the same family laid out otherwise holds
    // another kind of model, which its own engine judges.
    if (melBins != sizes[9])
        return "";
    for (int index = 0; index < 10; ++index) {
        if (sizes[index] <= 0)
            return "its sizes cannot be a model's";
    }
    if (frequencies <= 0 || !in.skip(long(melBins) * frequencies * 4))
        return "it is cut short in its filters";

    int32_t tokens = 0;
    if (!in.integer(tokens) || tokens <= 0)
        return "it is cut short in its vocabulary";
    for (int32_t token = 0; token < tokens; ++token) {
        int32_t length = 0;
        if (!in.integer(length) || !in.skip(length))
            return "it is cut short in its vocabulary";
    }

    int tensors = 0;
    while (!in.atEnd()) {
        int32_t dimensions = 0;
        int32_t nameLength = 0;
        int32_t type = 0;
        if (!in.integer(dimensions) || !in.integer(nameLength) || !in.integer(type))
            return "it is cut short in its weights";
        const detail::Block block = detail::blockOf(type);
        if (dimensions < 1 || dimensions > 4 || nameLength < 1 || nameLength > 1024 || block.bytes == 0)
            return "its weights cannot be read";
        int64_t shape[4] = {1, 1, 1, 1};
        for (int index = 0; index < dimensions; ++index) {
            int32_t size = 0;
            if (!in.integer(size) || size <= 0)
                return "it is cut short in its weights";
            shape[index] = size;
        }
        if (shape[0] % block.values != 0)
            return "its weights cannot be read";
        int64_t bytes = shape[0] / block.values * block.bytes;
        for (int index = 1; index < 4; ++index) {
            if (__builtin_mul_overflow(bytes, shape[index], &bytes))
                return "its weights cannot be read";
        }
        if (!in.skip(nameLength) || !in.skip(long(bytes)))
            return "it is cut short in its weights";
        ++tensors;
    }
    return tensors == 0 ? "it holds no weights" : "";
}

} // namespace ModelCheck
