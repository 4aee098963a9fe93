// whisper-floor MODEL SAMPLES RUNS [PAUSE [THREADS]]: the least that hearing an utterance costs. Loads the model
// (Whisper or Parakeet), reads the samples (32-bit floats) and hears them RUNS times with the recognizer's own settings
// on THREADS threads (the recognizer's own count by default), each after PAUSE milliseconds of rest (none by default),
// then prints the median milliseconds and the transcript.

#include "Platform/Recognizer/Worker/Engines.h"

#include <ggml-backend.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 4)
        return 2;
    ggml_backend_load_all();
    whisper_log_set([](ggml_log_level, const char*, void*) {}, nullptr);
    parakeet_log_set([](ggml_log_level, const char*, void*) {}, nullptr);
    const auto engine = Engines::load(argv[1]);
    if (!engine)
        return 1;
    std::ifstream file(argv[2], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::copy_n(bytes.data(), samples.size() * sizeof(float), reinterpret_cast<char*>(samples.data()));
    const int threads = argc > 5 ? std::max(1, std::atoi(argv[5])) : Transcription::defaultThreads();
    // A recognizer rests while the user speaks, and the first work after a rest is slower than back to back.
    const auto pause = std::chrono::milliseconds(argc > 4 ? std::atoi(argv[4]) : 0);

    std::vector<double> times;
    std::string text;
    for (int run = 0; run < std::atoi(argv[3]); ++run) {
        std::this_thread::sleep_for(pause);
        const auto start = std::chrono::steady_clock::now();
        text = engine->transcribe(samples, threads);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        engine->prepare();
    }
    std::sort(times.begin(), times.end());
    std::cout << times[times.size() / 2] << ' ' << text << '\n';
    engine->free();
    return 0;
}
