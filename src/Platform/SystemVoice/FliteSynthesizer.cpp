/*
 * Speaks text with Flite and streams the sound out while it is still being made. `synthesize`
 * loads the voice, reduces the text to ASCII and hands Flite a callback, `deliver`, which pushes
 * each stretch of samples to the caller's stream. Cancelling travels the other way: the callback
 * reads the stream's stop token and its return value tells Flite to go on or stop. The callback
 * finds its stream through a `Delivery` that lives only as long as one call.
 */
#include "Platform/SystemVoice/SpeechSynthesizer.h"

#include <QHash>
#include <QLibrary>

#include <flite/flite.h>

#include <mutex>

namespace {

/// Flite reads ASCII only.
QByteArray asciiText(const QString& text) {
    static const QHash<QChar, QByteArray> spellings{
        {u'’', "'"},  {u'‘', "'"}, {u'—', ", "}, {u'–', ", "},      {u'−', "-"},        {u'ß', "ss"},
        {u'æ', "ae"}, {u'ø', "o"}, {u'ł', "l"},  {u'€', " euros "}, {u'£', " pounds "},
    };
    QByteArray ascii;
    for (const QChar character : text.normalized(QString::NormalizationForm_KD)) {
        // Decomposition has split "é" into "e" and a combining accent, so dropping marks leaves
        // the plain letter. Anything else without a spelling becomes a space, which keeps the
        // words around it apart.
        if (character.unicode() >= ' ' && character.unicode() <= '~')
            ascii += character.toLatin1();
        else if (!character.isMark())
            ascii += spellings.value(character, " ");
    }
    return ascii.simplified();
}

struct Delivery {
    const StreamWriter<AudioClip>& output;
    bool hasBegun = false;
};

int deliver(const cst_wave* wave, int start, int size, int, cst_audio_streaming_info* info) {
    auto& delivery = *static_cast<Delivery*>(info->userdata);
    // A negative size would turn into a huge count in the cast, hence the floor of zero.
    Samples samples = Pcm::fromIntegers({wave->samples + start, static_cast<size_t>(std::max(size, 0))});
    // Every text begins with a pause, which would only delay the answer.
    delivery.hasBegun = delivery.hasBegun || Pcm::peak(samples) > 0.005F;
    // Once sound has begun, later pauses pass through unchanged.
    if (delivery.hasBegun && !samples.empty())
        delivery.output.push({std::move(samples), wave->sample_rate});
    return delivery.output.stopToken().stop_requested() ? CST_AUDIO_STREAM_STOP : CST_AUDIO_STREAM_CONT;
}

class FliteSynthesizer final : public SpeechSynthesizer {
public:
    QList<SystemVoice> voices() const override {
        return {{"slt", "Clara", "en-US", true, 2},
                {"rms", "Robert", "en-US", false, 2},
                {"awb", "Angus", "en-GB", false, 2},
                {"kal16", "Kal", "en-US", false, 1}};
    }

    Result<> synthesize(const QString& text, const QString& identifier, double rate,
                        const StreamWriter<AudioClip>& output) override {
        // Held until the whole text is spoken, so a second caller waits; it guards `m_loaded` too.
        const std::lock_guard lock(m_mutex);
        cst_voice* voice = load(identifier);
        if (!voice)
            return fail(Failure::unavailable("The system voice could not be loaded. Install libflite1."));
        const QByteArray ascii = asciiText(text);
        // Text with nothing speakable counts as success, without sound.
        if (ascii.isEmpty() || output.stopToken().stop_requested())
            return {};

        Delivery delivery{output};
        cst_audio_streaming_info* streaming = new_audio_streaming_info();
        streaming->asc = deliver;
        streaming->min_buffsize = 800;
        streaming->userdata = &delivery;
        flite_feat_set(voice->features, "streaming_info", audio_streaming_info_val(streaming));
        // The stretch is a duration, the inverse of speed: a rate of 2 gives 0.5.
        flite_feat_set_float(voice->features, "duration_stretch", static_cast<float>(1 / rate));
        cst_utterance* utterance = flite_synth_text(ascii.constData(), voice);
        // The voice outlives this call but `delivery` does not, so its settings must not keep the
        // pointer.
        flite_feat_remove(voice->features, "streaming_info");
        if (!utterance)
            return fail("The system voice could not read this text.");
        delete_utterance(utterance);
        return {};
    }

private:
    /// A voice is a library of several megabytes, so only the one in use is loaded.
    cst_voice* load(const QString& identifier) {
        // Only listed identifiers become part of a library's name. A library that fails to resolve
        // leaves no entry, so the next call tries again.
        if (!m_loaded.contains(identifier) && std::ranges::count(voices(), identifier, &SystemVoice::identifier) > 0) {
            flite_init();
            const QByteArray symbol = "register_cmu_us_" + identifier.toLatin1();
            if (const auto entry = QLibrary::resolve("flite_cmu_us_" + identifier, 1, symbol.constData()))
                m_loaded.insert(identifier, reinterpret_cast<cst_voice* (*)(const char*)>(entry)(nullptr));
        }
        return m_loaded.value(identifier);
    }

    std::mutex m_mutex; ///< Flite keeps its state in globals.
    QHash<QString, cst_voice*> m_loaded;
};

} // namespace

std::shared_ptr<SpeechSynthesizer> SpeechSynthesizer::shared() {
    // One instance for all callers, so that they share its lock.
    static const auto instance = std::make_shared<FliteSynthesizer>();
    return instance;
}
