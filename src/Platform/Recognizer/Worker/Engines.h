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
    std::function<void()> free;
    /// Readies what the next utterance needs, between utterances.
    std::function<void()> prepare = [] {};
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
        return Engine{[context, spare](const std::vector<float>& samples, int threads) {
                          return ParakeetTranscription::transcribe(context, samples, threads, std::move(*spare));
                      },
                      [context, spare] {
                          spare->reset();
                          parakeet_free(context);
                      },
                      [context, spare] {
                          if (!*spare)
                              *spare = ParakeetTranscription::freshState(context);
                      }};
    }
    whisper_context_params params = whisper_context_default_params();
    params.use_gpu = false;
    whisper_context* context = whisper_init_from_file_with_params(model.c_str(), params);
    if (context == nullptr)
        return std::nullopt;
    return Engine{[context](const std::vector<float>& samples, int threads) {
                      return Transcription::transcribe(context, samples, threads);
                  },
                  [context] { whisper_free(context); }};
}

} // namespace Engines
