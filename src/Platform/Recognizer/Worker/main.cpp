// velmora-whisper: hears one utterance at a time with whisper.cpp, with Whisper or with Parakeet TDT, whichever
// the model file holds.
//
// Started with `--model FILE [--threads N]`, it loads the model once and says on standard output either
// "ready <system info>" or "error <reason>" (and ends). Then, for each request "transcribe <samples>" on standard
// input, followed by that many 16 kHz mono samples as little-endian 32-bit floats, it answers one line: "text
// <transcript>" or "error <reason>". It ends when its input closes. whisper.cpp's own chatter goes to standard error.
//
// It is a program of its own because the engine's libraries come with a C library of their own.

#include "Platform/Recognizer/Worker/Engines.h"
#include "Platform/Recognizer/Worker/ModelCheck.h"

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
    // The log holds each failure as one line, among the engine's own warnings. It is written before the answer, as
    // Velmora may end the program as soon as it reads that.
    if (kind == "error")
        std::cerr << "velmora-whisper: " << line << std::endl;
    std::cout << kind << ' ' << line << '\n' << std::flush;
}

/// whisper.cpp and ggml describe every step as they load; the log keeps their warnings and errors only.
void logWarnings(ggml_log_level level, const char* text, void*) {
    static ggml_log_level last = GGML_LOG_LEVEL_NONE;
    if (level != GGML_LOG_LEVEL_CONT)
        last = level;
    if (last == GGML_LOG_LEVEL_WARN || last == GGML_LOG_LEVEL_ERROR)
        std::fputs(text, stderr);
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
    whisper_log_set(logWarnings, nullptr);
    if (model.empty()) {
        answer("error", "No model was given.");
        return 2;
    }

    // Whisper's layout is walked before whisper.cpp reads it, as whisper.cpp takes a file cut short for a whole one.
    if (const std::string damage =
            ParakeetTranscription::isParakeet(model) ? std::string() : ModelCheck::damageOf(model);
        !damage.empty()) {
        answer("error", "The speech model could not be loaded: its file is damaged (" + damage + ").");
        return 2;
    }
    ggml_backend_load_all();
    std::optional<Engines::Engine> engine;
    try {
        engine = Engines::load(model);
    } catch (const std::exception& error) {
        answer("error",
               std::string("The speech model could not be loaded: its file is damaged (") + error.what() + ").");
        return 2;
    }
    if (!engine) {
        answer("error", "The speech model could not be loaded.");
        return 2;
    }
    engine->prepare();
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
            answer("text", count == 0 ? std::string() : engine->transcribe(samples, threads));
        } catch (const std::exception& error) {
            answer("error", error.what());
        }
        engine->prepare(); // after the answer, which must not wait for it
    }
    engine->free();
    return 0;
}
