#include "Platform/Recognizer/WhisperEngine.h"

#include "Support/Log.h"

#include <QFileInfo>

LOG_CATEGORY(lcRecognizer, "recognizer")

using namespace std::chrono_literals;

namespace {

constexpr double sampleRate = 16'000;

/// Time out on a silent engine, not on a long utterance: it may take a while over five minutes of speech.
EngineProcess::Clock::duration answerTimeout(const Samples& audio) {
    const auto seconds = std::chrono::duration<double>(double(audio.size()) / sampleRate);
    return 30s + std::chrono::duration_cast<EngineProcess::Clock::duration>(seconds * 2);
}

} // namespace

// The engine's log holds its warnings and what led to each failure; its description of every step is there too when
// this category's debug messages are on (QT_LOGGING_RULES="velmora.recognizer.debug=true").
WhisperEngine::WhisperEngine(Setup setup)
    : m_model(setup.model),
      m_process(std::move(setup), lcRecognizer().isDebugEnabled() ? QStringList{"--log", "all"} : QStringList()) {}

std::optional<WhisperEngine::Setup> WhisperEngine::locate(const QString& model) {
    return EngineSetup::locate("velmora-whisper", "libwhisper.so.1", model, "ears.log");
}

Result<QString> WhisperEngine::transcribe(const Samples& audio, std::stop_token stop) {
    const auto heard = m_process.exchange<QString>(stop, [&](EngineProcess::Channel& channel) -> Result<QString> {
        const QByteArray request = "transcribe " + QByteArray::number(audio.size()) + '\n';
        const QByteArrayView samples(reinterpret_cast<const char*>(audio.data()), qsizetype(audio.size() * 4));
        if (const auto sent = channel.write(request); !sent)
            return fail(sent.error());
        if (const auto sent = channel.write(samples); !sent)
            return fail(sent.error());
        const auto line = channel.readLine(EngineProcess::Clock::now() + answerTimeout(audio));
        if (!line)
            return fail(line.error());
        if (line->startsWith("text "))
            return QString::fromUtf8(line->mid(5)).trimmed();
        if (line->startsWith("error "))
            return fail(QString::fromUtf8(line->mid(6)));
        return fail("The recognizer gave an answer that cannot be read.");
    });
    if (!heard && heard.error().kind == Failure::Kind::unavailable)
        return fail(Failure::unavailable(heard.error().message + " (" + QFileInfo(m_model).fileName() + ")"));
    return heard;
}
