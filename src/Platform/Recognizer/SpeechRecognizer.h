#pragma once

#include "Platform/Audio/Pcm.h"
#include "Support/Stream.h"

#include <functional>
#include <memory>

/// Turns speech into text while it is being spoken. Its calls block; any worker thread may make them.
class SpeechRecognizer {
public:
    static constexpr int sampleRate = 16'000;
    using PartialHandler = std::function<void(const QString&)>;

    virtual ~SpeechRecognizer() = default;

    /// A recognizer that needs no network. It loads nothing until it is used.
    static std::shared_ptr<SpeechRecognizer> makeBuiltIn();

    virtual QString name() const = 0;

    /// Loads the model, unless that has been done.
    virtual Result<> load() = 0;

    /// Loads the model, reads the audio to its end and gives what was said. `onPartial` gets the whole text so far
    /// whenever it changes. A stream that fails or is cancelled gives its failure.
    virtual Result<QString> transcribe(Stream<Samples>& audio, const PartialHandler& onPartial) = 0;
};
