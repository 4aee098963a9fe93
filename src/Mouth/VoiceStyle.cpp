/*
 * Resolves the voice settings into one style, with the numbers clamped first and the voice ID then
 * read by its prefix or looked up in the catalog. An ID that fits none of these keeps the default
 * neural voice.
 */
#include "Mouth/VoiceStyle.h"

#include "Mouth/OpenSourceVoiceCatalog.h"
#include "Settings/AppSettings.h"

VoiceStyle VoiceStyle::from(const AppSettings& settings) {
    VoiceStyle style{.rate = qBound(0.7, settings.speechRate(), 1.5),
                     .pitchSemitones = qBound(-6.0, settings.voicePitchSemitones(), 6.0),
                     .warmth = qBound(-1.0, settings.voiceWarmth(), 1.0),
                     .expressiveness = qBound(0.5, settings.voiceExpressiveness(), 1.5)};

    const QString id = settings.voiceID();
    if (id.startsWith("system:")) {
        // Takes all that follows the first colon, so an identifier may contain colons itself.
        style.systemVoice = id.section(':', 1);
    } else if (const auto* row = OpenSourceVoiceCatalog::find(id)) {
        style.neuralVoice = row->mappedKokoroID;
        // The catalog's base comes on top of the clamped setting: 6 with a base of 1 gives 7.
        style.pitchSemitones += row->basePitchSemitones;
        style.warmth += row->baseWarmth;
    } else if (id.startsWith("kokoro:")) {
        style.neuralVoice = id.section(':', 1);
    }

    style.blendVoice = settings.voiceBlendSecondaryID();
    // The mix is capped at half: 0.35 gives 35, and 0.8 gives 50.
    if (!style.blendVoice.isEmpty())
        style.blendPercent = qRound(qBound(0.0, settings.voiceBlendMix(), 0.5) * 100);
    return style;
}
