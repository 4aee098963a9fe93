/*
 * Has a Piper voice speak on the blocking pool and streams the clips back as they are made.
 * synthesize uses the voice without a check, so canSpeak must have been true.
 */
#include "Mouth/PiperEngine.h"

#include "Support/Async.h"

#include <QFileInfo>

QString PiperEngine::displayName() const {
    return "Piper · " + (m_voice ? QFileInfo(m_voice->model()).completeBaseName() : QString("no voice"));
}

Stream<AudioClip> PiperEngine::synthesize(const QString& sentence, const VoiceStyle& style) {
    auto [writer, clips] = Stream<AudioClip>::open();
    m_voice->start(); // here, on the main thread; it stays warm for the next sentence
    // The shared pointer is copied, so setVoice can swap voices while this sentence is still being
    // spoken.
    Async::blockingPool().start([voice = m_voice, writer, sentence, rate = style.rate] {
        const auto spoken = voice->synthesize(sentence, rate, writer.stopToken(),
                                              [&writer](AudioClip clip) { writer.push(std::move(clip)); });
        if (spoken)
            writer.finish();
        else
            writer.fail(spoken.error());
    });
    return std::move(clips);
}
