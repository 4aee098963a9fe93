#pragma once

// The listener, brain and voice of --mock: a whole turn with no microphone, model or speaker.

#include "Core/AssistantBrain.h"
#include "Core/SpeechListening.h"
#include "Core/VoiceOutput.h"
#include "Support/StopScope.h"

/// Hears the mode's demonstration request, word by word.
class ScriptedListener : public SpeechListening {
public:
    void start(AssistantMode mode, Callbacks callbacks) override;
    QCoro::Task<Result<QString>> finish(std::chrono::milliseconds grace) override;
    void cancel() override { m_listening.stop(); }

private:
    QString m_request;
    StopScope m_listening;
};

/// Gives the mode's demonstration reply. It never claims to have `answered`, so nothing of it is remembered.
class ScriptedBrain : public AssistantBrain {
public:
    Stream<BrainEvent> respond(BrainRequest request) override;
};

/// Moves the mascot's mouth for about as long as the words would take, in silence.
class ScriptedVoice : public VoiceOutput {
public:
    QCoro::Task<Result<>> speak(Stream<QString> pieces, LevelHandler onLevel) override;
    void stop() override { m_speaking.stop(); }

private:
    StopScope m_speaking;
};
