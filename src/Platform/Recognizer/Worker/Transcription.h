#pragma once

// How an utterance is heard: shared by the recognizer program and the bare program that the benchmark measures it
// against. Plain C++ over whisper.cpp, without Qt.

#include <sched.h>
#include <whisper.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Transcription {

constexpr int sampleRate = 16'000;
constexpr int longestWindowFrames = 1500; // the encoder's context: 30 s of audio, 50 frames a second
constexpr int framesPerSecond = 50;

/// The encoder's window, cut to the utterance with a little room: a short phrase must not cost a 30 s window.
inline int windowFor(size_t samples) {
    const double seconds = static_cast<double>(samples) / sampleRate;
    const int frames = static_cast<int>(std::ceil(seconds * framesPerSecond)) + 2 * framesPerSecond;
    return std::clamp(frames, 4 * framesPerSecond, longestWindowFrames);
}

/// Up to four threads, and never more than the cores that this process may run on: whisper.cpp's threads wait for each
/// other at every step, so on a desktop that other programs keep busy, or that pins the program to a few cores, more
/// threads only make each step wait for the slowest.
inline int defaultThreads() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int cores = sched_getaffinity(0, sizeof allowed, &allowed) == 0
                          ? CPU_COUNT(&allowed)
                          : static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, 4);
}

inline std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

/// The model says that nobody spoke and is unsure of its words, or it is very unsure of them: the rule by which the
/// model's own authors drop a segment (a chance of silence over 0.6 with a mean log probability under -1), and a
/// mean under -1.5 whatever it says of silence.
inline bool isDoubtful(whisper_context* context, whisper_state* state, int segment) {
    double sum = 0;
    int words = 0;
    for (int token = 0; token < whisper_full_n_tokens_from_state(state, segment); ++token) {
        const whisper_token_data data = whisper_full_get_token_data_from_state(state, segment, token);
        if (data.id >= whisper_token_eot(context))
            continue; // timestamps and other special tokens
        sum += data.plog;
        ++words;
    }
    const double meanLogProbability = words > 0 ? sum / words : 0;
    const float silence = whisper_full_get_segment_no_speech_prob_from_state(state, segment);
    return (silence > 0.6F && meanLogProbability < -1.0) || meanLogProbability < -1.5;
}

/// A segment that says a few words over and over ("Oh, oh, oh, …", "make a video about how to make a video about
/// …"): a decoder caught in a loop, where the model's own authors look for text that compresses too well. Nobody
/// gives a command of twelve words or more with fewer than a third of them different.
inline bool isLoop(const std::string& piece) {
    std::vector<std::string> words;
    std::string word;
    for (const char letter : piece + ' ') {
        if (std::isalnum(static_cast<unsigned char>(letter)) || letter == '\'') {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        } else if (!word.empty()) {
            words.push_back(std::exchange(word, {}));
        }
    }
    const std::set<std::string> different(words.begin(), words.end());
    return words.size() >= 12 && different.size() * 3 < words.size();
}

/// What was said, heard with `state`, which should be fresh: a state that heard a longer utterance keeps, in the
/// padding of its cross-attention, what the encoder wrote for it, and a phrase after it was heard differently ("7 of
/// clubs", then "Sereneth clubs.").
inline std::string transcribe(whisper_context* context, whisper_state* state, const std::vector<float>& samples,
                              int threads) {
    whisper_full_params params = whisper_full_default_params(WHISPER_SAMPLING_GREEDY);
    params.n_threads = threads;
    params.language = "en";
    params.translate = false;
    params.no_context = true;
    // With a window cut short, timestamps are what lets the decoder see that the speech has ended; without them it
    // says the phrase again and again.
    params.no_timestamps = false;
    params.single_segment = false;
    // A voice command is not worth decoding twice: no second try at a higher temperature.
    params.temperature_inc = 0;
    params.print_progress = false;
    params.print_realtime = false;
    params.print_special = false;
    params.print_timestamps = false;
    params.suppress_blank = true;
    params.suppress_nst = true;
    const bool isShort = samples.size() < static_cast<size_t>(30 * sampleRate);
    params.audio_ctx = isShort ? windowFor(samples.size()) : 0;
    // Nobody says more than ten tokens a second: a decoder caught in a loop ("5 5 5 5 …") stops there.
    if (isShort)
        params.max_tokens = 32 + 10 * static_cast<int>(samples.size() / sampleRate);
    if (whisper_full_with_state(context, state, params, samples.data(), static_cast<int>(samples.size())) != 0)
        throw std::runtime_error("The recognizer could not process the audio.");
    // A decoder that loops says the same segment again and again: each is kept once, and a segment that loops within
    // itself is left out. What the model itself doubts is left out, since that is where it writes words for noise, and
    // so is a doubted segment said again: over tones or music the decoder guesses a sentence ("I'm going to go to the
    // bathroom."), then, reading its own guess back, repeats it with confidence.
    std::string text;
    std::string previous;
    std::set<std::string> doubted;
    for (int segment = 0; segment < whisper_full_n_segments_from_state(state); ++segment) {
        const std::string piece = trimmed(whisper_full_get_segment_text_from_state(state, segment));
        if (piece.empty() || piece == previous || doubted.contains(piece))
            continue;
        if (isLoop(piece) || isDoubtful(context, state, segment)) {
            doubted.insert(piece);
            continue;
        }
        text += (text.empty() ? "" : " ") + piece;
        previous = piece;
    }
    return text;
}

} // namespace Transcription
