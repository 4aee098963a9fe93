// velmora-whisper: hears one utterance at a time with whisper.cpp.
//
// Started with `--model FILE [--threads N]`, it loads the model once and says on standard output either
// "ready <system info>" or "error <reason>" (and ends). Then, for each request "transcribe <samples>" on standard
// input, followed by that many 16 kHz mono samples as little-endian 32-bit floats, it answers one line: "text
// <transcript>" or "error <reason>". It ends when its input closes. whisper.cpp's own chatter goes to standard error.
//
// It is a program of its own because the engine's libraries come with a C library of their own.

#include <ggml-backend.h>
#include <whisper.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int sampleRate = 16'000;
constexpr int longestWindowFrames = 1500; // the encoder's context: 30 s of audio, 50 frames a second
constexpr int framesPerSecond = 50;
constexpr long longestRequest = 30L * 60 * sampleRate;

void answer(const std::string& kind, const std::string& text) {
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::cout << kind << ' ' << line << '\n' << std::flush;
}

/// The encoder's window, cut to the utterance with a little room: a short phrase must not cost a 30 s window.
int windowFor(size_t samples) {
    const double seconds = static_cast<double>(samples) / sampleRate;
    const int frames = static_cast<int>(std::ceil(seconds * framesPerSecond)) + 2 * framesPerSecond;
    return std::clamp(frames, 4 * framesPerSecond, longestWindowFrames);
}

std::string transcribe(whisper_context* context, const std::vector<float>& samples, int threads) {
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
    params.audio_ctx = samples.size() < static_cast<size_t>(30 * sampleRate) ? windowFor(samples.size()) : 0;
    if (whisper_full(context, params, samples.data(), static_cast<int>(samples.size())) != 0)
        throw std::runtime_error("The recognizer could not process the audio.");
    std::string text;
    for (int segment = 0; segment < whisper_full_n_segments(context); ++segment)
        text += whisper_full_get_segment_text(context, segment);
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

} // namespace

int main(int argc, char** argv) {
    std::string model;
    int threads = static_cast<int>(std::min(8U, std::max(1U, std::thread::hardware_concurrency())));
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--model") == 0)
            model = argv[i + 1];
        else if (std::strcmp(argv[i], "--threads") == 0)
            threads = std::max(1, std::atoi(argv[i + 1]));
    }
    if (model.empty()) {
        answer("error", "No model was given.");
        return 2;
    }

    ggml_backend_load_all();
    whisper_context_params contextParams = whisper_context_default_params();
    contextParams.use_gpu = false;
    whisper_context* context = whisper_init_from_file_with_params(model.c_str(), contextParams);
    if (context == nullptr) {
        answer("error", "The speech model could not be loaded.");
        return 2;
    }
    answer("ready", whisper_print_system_info());

    std::string request;
    std::vector<float> samples;
    while (std::getline(std::cin, request)) {
        const std::string verb = "transcribe ";
        if (request.rfind(verb, 0) != 0) {
            answer("error", "Unknown request.");
            continue;
        }
        const long count = std::strtol(request.c_str() + verb.size(), nullptr, 10);
        if (count < 0 || count > longestRequest) {
            answer("error", "The recording is too long.");
            break; // its samples follow, so the stream can no longer be read in step
        }
        samples.resize(static_cast<size_t>(count));
        if (!std::cin.read(reinterpret_cast<char*>(samples.data()), count * static_cast<long>(sizeof(float))))
            break;
        try {
            answer("text", count == 0 ? std::string() : transcribe(context, samples, threads));
        } catch (const std::exception& error) {
            answer("error", error.what());
        }
    }
    whisper_free(context);
    return 0;
}
