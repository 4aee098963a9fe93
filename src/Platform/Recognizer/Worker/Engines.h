#pragma once

// Loading a model of either kind that the recognizer program runs: shared by it and by the bare program that the
// benchmark measures it against. Plain C++, without Qt.

#include "Platform/Recognizer/Worker/ParakeetTranscription.h"
#include "Platform/Recognizer/Worker/Transcription.h"

#include <sched.h>

#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace Engines {

/// The cores this process may run on: under `taskset` or a container's limit that is fewer than the machine has,
/// and more threads than cores only wait on each other.
inline int coresAllowed() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

/// One loaded model of either kind, and how it hears.
struct Engine {
    std::function<std::string(const std::vector<float>&, int)> transcribe;
    /// Readies the next utterance, once the last one's answer is out, so that the utterance does not wait for it.
    std::function<void()> prepare = [] {};
    std::function<void()> free;
};

inline std::optional<Engine> load(const std::string& model) {
    if (ParakeetTranscription::isParakeet(model)) {
        parakeet_context_params params = parakeet_context_default_params();
        params.use_gpu = false;
        parakeet_context* context = parakeet_init_from_file_with_params_no_state(model.c_str(), params);
        if (context == nullptr)
            return std::nullopt;
        // About 8 MB that would otherwise be made after the key is let go.
        auto spare = std::make_shared<ParakeetTranscription::State>(nullptr, parakeet_free_state);
        return Engine{.transcribe =
                          [context, spare](const std::vector<float>& samples, int threads) {
                              return ParakeetTranscription::transcribe(context, samples, threads, std::move(*spare));
                          },
                      .prepare =
                          [context, spare] {
                              if (!*spare)
                                  *spare = ParakeetTranscription::freshState(context);
                          },
                      .free =
                          [context, spare] {
                              spare->reset();
                              parakeet_free(context);
                          }};
    }
    whisper_context_params params = whisper_context_default_params();
    params.use_gpu = false;
    whisper_context* context = whisper_init_from_file_with_params_no_state(model.c_str(), params);
    if (context == nullptr)
        return std::nullopt;
    // Each utterance is heard with a fresh state, made while the program waits for the next one.
    auto next = std::make_shared<whisper_state*>(whisper_init_state(context));
    if (*next == nullptr) {
        whisper_free(context);
        return std::nullopt;
    }
    return Engine{.transcribe =
                      [context, next](const std::vector<float>& samples, int threads) {
                          if (*next == nullptr)
                              *next = whisper_init_state(context);
                          if (*next == nullptr)
                              throw std::runtime_error("The recognizer has no memory to hear with.");
                          return Transcription::transcribe(context, *next, samples, threads);
                      },
                  .prepare =
                      [context, next] {
                          if (*next != nullptr) // the one used, before its successor takes its memory
                              whisper_free_state(*next);
                          *next = whisper_init_state(context);
                      },
                  .free =
                      [context, next] {
                          if (*next != nullptr)
                              whisper_free_state(*next);
                          whisper_free(context);
                      }};
}

} // namespace Engines
