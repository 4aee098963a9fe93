/*
 * Speaks through the shared system synthesizer: a voice is picked on the caller's side, then the
 * blocking work runs on a pool thread that feeds the returned stream.
 */
#include "Mouth/SystemVoiceEngine.h"

#include "Support/Async.h"

QList<SystemVoice> SystemVoiceEngine::voices() {
    auto voices = SpeechSynthesizer::shared()->voices();
    std::ranges::sort(voices, {}, [](const SystemVoice& voice) { return std::pair(-voice.quality, voice.name); });
    return voices;
}

SystemVoice SystemVoiceEngine::voiceFor(const VoiceStyle& style) {
    // A neural voice's name begins with its accent and its sex: "bm_george" is British and male.
    const QString locale = style.neuralVoice.startsWith('b') ? "en-GB" : "en-US";
    const bool isFemale = style.neuralVoice.mid(1, 1) != "m";
    // The tuple is compared from left to right, so quality outranks accent: a better American
    // voice beats a plainer British one. An unset or absent system voice matches nothing and
    // leaves the choice to the rest.
    return std::ranges::max(voices(), {}, [&](const SystemVoice& voice) {
        return std::tuple(voice.identifier == style.systemVoice, voice.isFemale == isFemale, voice.quality,
                          voice.locale == locale);
    });
}

Stream<AudioClip> SystemVoiceEngine::synthesize(const QString& sentence, const VoiceStyle& style) {
    auto [writer, clips] = Stream<AudioClip>::open();
    // The job holds its own copies, since the caller's sentence and style may be gone before it
    // runs.
    Async::blockingPool().start([synthesizer = SpeechSynthesizer::shared(), writer, sentence,
                                 voice = voiceFor(style).identifier, rate = style.rate] {
        if (const auto outcome = synthesizer->synthesize(sentence, voice, rate, writer))
            writer.finish();
        else
            writer.fail(outcome.error());
    });
    // A structured binding is not moved implicitly on return.
    return std::move(clips);
}
