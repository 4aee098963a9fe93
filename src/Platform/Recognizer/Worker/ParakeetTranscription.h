#pragma once

// How an utterance is heard with Parakeet TDT, through libwhisper's Parakeet engine. Plain C++, without Qt.

#include <parakeet.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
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

/// The longest piece heard at once. One piece's attention costs with the square of its length, and the engine's own
/// windows for longer audio take minutes over a two-minute hold, so a long hold is heard a piece at a time.
constexpr size_t longestPiece = 15 * sampleRate;

/// Where a piece that starts at `begin` ends: the quietest tenth of a second in its last third, so that a word is
/// seldom cut in two.
inline size_t pieceEnd(const std::vector<float>& samples, size_t begin) {
    if (samples.size() - begin <= longestPiece)
        return samples.size();
    constexpr size_t step = sampleRate / 10;
    size_t quietest = begin + longestPiece;
    double least = -1;
    for (size_t at = begin + longestPiece * 2 / 3; at + step <= begin + longestPiece; at += step) {
        double energy = 0;
        for (size_t i = at; i < at + step; ++i)
            energy += static_cast<double>(samples[i]) * samples[i];
        if (least < 0 || energy < least) {
            least = energy;
            quietest = at + step / 2;
        }
    }
    return quietest;
}

/// Whether a piece is quieter throughout than a microphone's own noise (below -60 dBFS): it holds no words, and
/// hearing nothing in it would cost as much as hearing speech.
inline bool isSilent(const std::vector<float>& samples, size_t begin, size_t end) {
    constexpr float floor = 0.001F;
    return std::all_of(samples.begin() + static_cast<std::ptrdiff_t>(begin),
                       samples.begin() + static_cast<std::ptrdiff_t>(end),
                       [](float sample) { return std::abs(sample) < floor; });
}

/// The engine's working memory for one piece of audio. It keeps what it heard, so each piece gets a new one.
using State = std::unique_ptr<parakeet_state, void (*)(parakeet_state*)>;

inline State freshState(parakeet_context* context) {
    return State(parakeet_init_state(context), parakeet_free_state);
}

/// What was said in `samples`, each piece heard with a state of its own, since a state keeps what it heard before.
/// `prepared`, a state that has heard nothing yet, is used for the first piece: making one takes several
/// milliseconds, which the program spends while it waits rather than after the key is let go.
inline std::string transcribe(parakeet_context* context, const std::vector<float>& samples, int threads,
                              State prepared = State(nullptr, parakeet_free_state)) {
    parakeet_full_params params = parakeet_full_default_params(PARAKEET_SAMPLING_GREEDY);
    params.n_threads = threads;
    params.no_context = true;
    std::string text;
    for (size_t begin = 0; begin < samples.size();) {
        const size_t end = pieceEnd(samples, begin);
        if (isSilent(samples, begin, end)) {
            begin = end;
            continue;
        }
        const State state = prepared ? std::move(prepared) : freshState(context);
        if (!state)
            throw std::runtime_error("The recognizer has no memory to hear with.");
        if (parakeet_chunk(context, state.get(), params, samples.data() + begin, static_cast<int>(end - begin)) != 0)
            throw std::runtime_error("The recognizer could not process the audio.");
        for (int segment = 0; segment < parakeet_full_n_segments_from_state(state.get()); ++segment) {
            std::string piece = parakeet_full_get_segment_text_from_state(state.get(), segment);
            const auto first = piece.find_first_not_of(' ');
            if (first == std::string::npos)
                continue;
            piece = piece.substr(first, piece.find_last_not_of(' ') - first + 1);
            text += (text.empty() ? "" : " ") + piece;
        }
        begin = end;
    }
    return text;
}

} // namespace ParakeetTranscription
