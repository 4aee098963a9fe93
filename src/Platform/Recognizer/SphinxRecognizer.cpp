/*
 * Implements the built-in recognizer with PocketSphinx. One decoder is made on first use and kept
 * for later calls, and a mutex lets one transcription at a time use it. Audio is fed in as it
 * arrives, and each pause closes an utterance whose words join the settled text. The partial and
 * final results are that text, followed by the current hypothesis while speech is going on.
 */
#include "Platform/Recognizer/SpeechRecognizer.h"

#include <QStandardPaths>
#include <QStringList>

#include <pocketsphinx.h>
#include <sphinxbase/err.h>

#include <mutex>

namespace {

class SphinxRecognizer final : public SpeechRecognizer {
public:
    QString name() const override { return "PocketSphinx"; }

    Result<> load() override {
        const std::lock_guard lock(m_mutex);
        // A failed attempt leaves the pointer null, so the next call tries again, for instance
        // once the model has been installed.
        if (!m_decoder)
            m_decoder.reset(makeDecoder());
        if (!m_decoder)
            return fail(Failure::unavailable("The speech model could not be loaded. Install pocketsphinx-en-us."));
        return {};
    }

    Result<QString> transcribe(Stream<Samples>& audio, const PartialHandler& onPartial) override {
        // Has to come before the lock: `load` takes the same mutex, which is not recursive, and
        // would deadlock if it were already held.
        if (const auto loaded = load(); !loaded)
            return fail(loaded.error());
        // Held until the audio ends, so a second transcription waits for the first.
        const std::lock_guard lock(m_mutex);
        ps_decoder_t* decoder = m_decoder.get();
        ps_start_stream(decoder);
        ps_start_utt(decoder);

        QString settled;
        QString reported;
        bool wasInSpeech = false;
        while (const auto samples = audio.nextBlocking()) {
            const auto values = Pcm::toIntegers(*samples);
            ps_process_raw(decoder, values.data(), values.size(), 0, 0);
            // Each pause settles the words before it, so that the work left at the end does not grow with the hold.
            const bool isInSpeech = ps_get_in_speech(decoder) != 0;
            // True only on the step from speech to silence, as `exchange` gives the previous state
            // and stores the new one.
            if (std::exchange(wasInSpeech, isInSpeech) && !isInSpeech) {
                ps_end_utt(decoder);
                // The words must be fetched before the next utterance starts, which clears the
                // hypothesis.
                settled = withHypothesis(settled);
                ps_start_utt(decoder);
            }
            if (const QString text = isInSpeech ? withHypothesis(settled) : settled; text != reported)
                onPartial(reported = text);
        }
        // Ends the utterance even when the stream has failed, so that the decoder is ready for the
        // next call to start one.
        ps_end_utt(decoder);
        if (const auto failure = audio.failure())
            return fail(*failure);
        // If the audio ended in silence, the last pause has already settled the words.
        return wasInSpeech ? withHypothesis(settled) : settled;
    }

private:
    static ps_decoder_t* makeDecoder() {
        const QByteArray model = QStandardPaths::locate(QStandardPaths::GenericDataLocation, "pocketsphinx/model/en-us",
                                                        QStandardPaths::LocateDirectory)
                                     .toLocal8Bit();
        const QByteArray folder = model.isEmpty() ? "/usr/share/pocketsphinx/model/en-us" : model;
        // Silences the library's log, for the whole process.
        err_set_logfp(nullptr);
        // clang-format off
        cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), 1,
            "-hmm", QByteArray(folder + "/en-us").constData(),
            "-lm", QByteArray(folder + "/en-us.lm.bin").constData(),
            "-dict", QByteArray(folder + "/cmudict-en-us.dict").constData(),
            "-fwdflat", "no", // A second pass would delay the transcript by a tenth of a second, and gains little.
            "-maxhmmpf", "5000", // Keeps up with speech on a slow machine.
            nullptr);
        // clang-format on
        ps_decoder_t* decoder = config ? ps_init(config) : nullptr;
        // The decoder keeps its own reference to the configuration, so this gives up only ours. It
        // also accepts null.
        cmd_ln_free_r(config);
        return decoder;
    }

    QString withHypothesis(const QString& settled) const {
        // With no words recognized the hypothesis is null and becomes an empty string; trimming
        // then removes the joining space, as it does when nothing is settled yet.
        return (settled + ' ' + QString::fromUtf8(ps_get_hyp(m_decoder.get(), nullptr))).trimmed();
    }

    // Guards the decoder, both its creation and its use.
    std::mutex m_mutex;
    std::unique_ptr<ps_decoder_t, decltype(&ps_free)> m_decoder{nullptr, ps_free};
};

} // namespace

std::shared_ptr<SpeechRecognizer> SpeechRecognizer::makeBuiltIn() {
    return std::make_shared<SphinxRecognizer>();
}
