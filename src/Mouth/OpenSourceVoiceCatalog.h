#pragma once

#include <QList>
#include <QString>

/// A voice on offer. Whatever its family, the Kokoro voice `mappedKokoroID` speaks it, coloured by the base values.
struct OpenSourceVoiceSpec {
    QString id;
    QString name;
    QString engineFamily;
    QString repoSlug;
    QString sizeBadge;
    QString accentLabel;
    QString mappedKokoroID;
    double basePitchSemitones = 0;
    double baseWarmth = 0;
    QString preferredLocale;
};

struct VoicePersonaPreset {
    QString id;
    QString title;
    QString subtitle;
    QString symbol;
    QString voiceID;
    double rate = 1;
    double pitchSemitones = 0;
    double warmth = 0;
    double expressiveness = 1;
    QString blendSecondaryID;
    double blendMix = 0;
};

namespace OpenSourceVoiceCatalog {

inline const QString kokoroFamily = "Kokoro-82M";
inline const QString kittenFamily = "KittenTTS-15M";
inline const QString piperFamily = "Piper ONNX";
inline const QString pocketFamily = "Pocket-TTS & Supertonic";

const QList<OpenSourceVoiceSpec>& allVoices();
const QList<VoicePersonaPreset>& personaPresets();

/// The row with exactly this id, or null.
const OpenSourceVoiceSpec* find(const QString& id);

} // namespace OpenSourceVoiceCatalog
