#pragma once

// How an utterance is heard with Parakeet TDT, through libwhisper's Parakeet engine. Plain C++, without Qt.

#include <parakeet.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace ParakeetTranscription {

/// Whether the engine file at `path` holds a Parakeet model rather than a Whisper one. Both begin with the same magic
/// number and then their hyperparameters, fifteen for Parakeet and eleven for Whisper; what follows is the mel filter
/// bank's size, which repeats the bands and, for Parakeet, gives the frequencies of its transform size.
inline bool isParakeet(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::int32_t header[18] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header))
        return false;
    const std::int32_t bands = header[6];
    const std::int32_t fftSize = header[8];
    return header[0] == 0x67676d6c && bands > 0 && fftSize > 0 && header[16] == bands && header[17] == fftSize / 2 + 1;
}

constexpr int sampleRate = 16'000;

/// Below this, the utterance is heard in one piece; longer ones in the engine's own windows, whose cost grows with
/// the length rather than with its square, as one piece's attention does.
constexpr size_t longestPiece = 10 * sampleRate;

/// What was said in `samples`, heard with a `state` of its own.
inline std::string transcribe(parakeet_context* context, parakeet_state* state, const std::vector<float>& samples,
                              int threads) {
    parakeet_full_params params = parakeet_full_default_params(PARAKEET_SAMPLING_GREEDY);
    params.n_threads = threads;
    params.no_context = true;
    const int count = static_cast<int>(samples.size());
    const int failed = samples.size() < longestPiece
                           ? parakeet_chunk(context, state, params, samples.data(), count)
                           : parakeet_full_with_state(context, state, params, samples.data(), count);
    if (failed != 0)
        throw std::runtime_error("The recognizer could not process the audio.");
    std::string text;
    for (int segment = 0; segment < parakeet_full_n_segments_from_state(state); ++segment) {
        std::string piece = parakeet_full_get_segment_text_from_state(state, segment);
        const auto first = piece.find_first_not_of(' ');
        if (first == std::string::npos)
            continue;
        piece = piece.substr(first, piece.find_last_not_of(' ') - first + 1);
        text += (text.empty() ? "" : " ") + piece;
    }
    return text;
}

} // namespace ParakeetTranscription
