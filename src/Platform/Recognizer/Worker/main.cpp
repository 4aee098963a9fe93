// velmora-whisper: hears one utterance at a time with whisper.cpp, with Whisper or with Parakeet TDT, whichever
// the model file holds.
//
// Started with `--model FILE [--threads N] [--log all]`, it loads the model once and says on standard output either
// "ready <system info>" or "error <reason>" (and ends). Then, for each request "transcribe <samples>" on standard
// input, followed by that many 16 kHz mono samples as little-endian 32-bit floats, it answers one line: "text
// <transcript>" or "error <reason>". It ends when its input closes. The log is its standard error.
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
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr long longestRequest = 30L * 60 * Transcription::sampleRate;

/// whisper.cpp, its Parakeet engine and ggml describe every step: the model as it loads, and the memory made for each
/// utterance. The log keeps their warnings and errors as they come; the rest of what they say during a step is held,
/// and written only when that step fails, so that a failure comes with what led to it. With `--log all` all of it is
/// written as it comes.
namespace Chatter {

constexpr size_t mostHeld = 64 * 1024;

bool isVerbose = false;
std::mutex mutex; // the engine's threads may speak too
std::string held;

void take(ggml_log_level level, const char* text, void*) {
    const std::lock_guard lock(mutex);
    static ggml_log_level last = GGML_LOG_LEVEL_NONE;
    if (level != GGML_LOG_LEVEL_CONT)
        last = level;
    if (isVerbose || last == GGML_LOG_LEVEL_WARN || last == GGML_LOG_LEVEL_ERROR)
        std::fputs(text, stderr);
    else if (held.size() < mostHeld)
        held += text;
}

/// The step has ended: what was held is written when it failed, and dropped when it did not.
void endStep(bool failed) {
    const std::lock_guard lock(mutex);
    if (failed)
        std::fputs(held.c_str(), stderr);
    held.clear();
}

} // namespace Chatter

void answer(const std::string& kind, const std::string& text) {
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    // The log holds each failure as one line, after what the engine said while it failed. It is written before the
    // answer, as Velmora may end the program as soon as it reads that.
    Chatter::endStep(kind == "error");
    if (kind == "error")
        std::cerr << "velmora-whisper: " << line << std::endl;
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
        else if (std::strcmp(argv[i], "--log") == 0)
            Chatter::isVerbose = std::strcmp(argv[i + 1], "all") == 0;
    }
    whisper_log_set(Chatter::take, nullptr);
    parakeet_log_set(Chatter::take, nullptr);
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
        engine->prepare();
    }
    engine->free();
    return 0;
}
