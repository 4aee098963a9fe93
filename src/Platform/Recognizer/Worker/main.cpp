// velmora-whisper: hears one utterance at a time with whisper.cpp.
//
// Started with `--model FILE [--threads N]`, it loads the model once and says on standard output either
// "ready <system info>" or "error <reason>" (and ends). Then, for each request "transcribe <samples>" on standard
// input, followed by that many 16 kHz mono samples as little-endian 32-bit floats, it answers one line: "text
// <transcript>" or "error <reason>". It ends when its input closes. whisper.cpp's own chatter goes to standard error.
//
// It is a program of its own because the engine's libraries come with a C library of their own.

#include "Platform/Recognizer/Worker/Transcription.h"

#include <ggml-backend.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr long longestRequest = 30L * 60 * Transcription::sampleRate;

void answer(const std::string& kind, const std::string& text) {
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::cout << kind << ' ' << line << '\n' << std::flush;
}

} // namespace

int main(int argc, char** argv) {
    std::string model;
    int threads = Transcription::defaultThreads();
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
            answer("text", count == 0 ? std::string() : Transcription::transcribe(context, samples, threads));
        } catch (const std::exception& error) {
            answer("error", error.what());
        }
    }
    whisper_free(context);
    return 0;
}
