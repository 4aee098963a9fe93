#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppSettings;
class SpeechModelRow;
class TTSService;

/// The texts of the voice page, from the settings that it shows.
namespace VoiceTexts {

/// "af_heart:70+af_bella:30", the Kokoro voices and their shares as the neural engine mixes them.
QString blendFormula(const QString& voiceID, const QString& secondaryID, double mix);
/// "Warm +35%", "Crisp -35%" or "Neutral".
QString warmth(double warmth);
/// The value × 100, rounded, and "%".
QString percent(double value);

} // namespace VoiceTexts

/// The "Voice & Audio" page: the reply voice, its presets and shaping, the sample and which engine speaks.
class VoiceSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")

    Q_PROPERTY(bool speakReplies READ speakReplies WRITE setSpeakReplies NOTIFY settingsChanged)
    Q_PROPERTY(QString voiceID READ voiceID WRITE setVoiceID NOTIFY settingsChanged)
    Q_PROPERTY(double speechRate READ speechRate WRITE setSpeechRate NOTIFY settingsChanged)
    Q_PROPERTY(double pitch READ pitch WRITE setPitch NOTIFY settingsChanged)
    Q_PROPERTY(double warmth READ warmth WRITE setWarmth NOTIFY settingsChanged)
    Q_PROPERTY(double expressiveness READ expressiveness WRITE setExpressiveness NOTIFY settingsChanged)
    Q_PROPERTY(QString blendVoiceID READ blendVoiceID WRITE setBlendVoiceID NOTIFY settingsChanged)
    Q_PROPERTY(double blendMix READ blendMix WRITE setBlendMix NOTIFY settingsChanged)
    Q_PROPERTY(QString personaPreset READ personaPreset NOTIFY settingsChanged)

    Q_PROPERTY(QVariantList voiceOptions READ voiceOptions NOTIFY engineChanged)
    Q_PROPERTY(QVariantList blendOptions READ blendOptions CONSTANT)
    Q_PROPERTY(QVariantList presets READ presets CONSTANT)

    /// The catalogue row of the chosen voice: its family, its repository and its size. Empty for a system voice.
    Q_PROPERTY(QVariantMap selectedVoice READ selectedVoice NOTIFY settingsChanged)
    Q_PROPERTY(QString blendFormula READ blendFormula NOTIFY settingsChanged)
    Q_PROPERTY(QString rateText READ rateText NOTIFY settingsChanged)
    Q_PROPERTY(QString rateAccessibleValue READ rateAccessibleValue NOTIFY settingsChanged)
    Q_PROPERTY(QString pitchText READ pitchText NOTIFY settingsChanged)
    Q_PROPERTY(QString warmthText READ warmthText NOTIFY settingsChanged)
    Q_PROPERTY(QString expressivenessText READ expressivenessText NOTIFY settingsChanged)
    Q_PROPERTY(QString blendMixText READ blendMixText NOTIFY settingsChanged)

    Q_PROPERTY(bool isSpeaking READ isSpeaking NOTIFY playbackChanged)
    Q_PROPERTY(double playbackProgress READ playbackProgress NOTIFY playbackChanged)

    /// The engine that would speak a reply now, and how it is doing: "good", "busy" or "neutral".
    Q_PROPERTY(QString engineDescription READ engineDescription NOTIFY engineChanged)
    Q_PROPERTY(QString engineTone READ engineTone NOTIFY engineChanged)
    /// Why a better engine is passed over, or empty.
    Q_PROPERTY(QString engineNote READ engineNote NOTIFY engineChanged)
    /// Who hears the user, and who speaks as the system voice: the lines of their models.
    Q_PROPERTY(SpeechModelRow* recognizer READ recognizer CONSTANT)
    Q_PROPERTY(SpeechModelRow* systemVoice READ systemVoice CONSTANT)

public:
    VoiceSettingsModel(AppSettings& settings, TTSService& tts, std::unique_ptr<SpeechModelRow> recognizer,
                       std::unique_ptr<SpeechModelRow> systemVoice, QObject* parent = nullptr);
    ~VoiceSettingsModel() override;

    bool speakReplies() const;
    void setSpeakReplies(bool on);
    QString voiceID() const;
    void setVoiceID(const QString& id);
    double speechRate() const;
    void setSpeechRate(double rate);
    double pitch() const;
    void setPitch(double semitones);
    double warmth() const;
    void setWarmth(double warmth);
    double expressiveness() const;
    void setExpressiveness(double value);
    QString blendVoiceID() const;
    void setBlendVoiceID(const QString& id);
    double blendMix() const;
    void setBlendMix(double mix);
    QString personaPreset() const;

    QVariantList voiceOptions() const;
    QVariantList blendOptions() const;
    QVariantList presets() const;

    QVariantMap selectedVoice() const;
    QString blendFormula() const;
    QString rateText() const;
    QString rateAccessibleValue() const;
    QString pitchText() const;
    QString warmthText() const;
    QString expressivenessText() const;
    QString blendMixText() const;

    bool isSpeaking() const;
    double playbackProgress() const;

    QString engineDescription() const { return m_engine.description; }
    QString engineTone() const { return m_engine.tone; }
    QString engineNote() const { return m_engine.note; }
    SpeechModelRow* recognizer() const { return m_recognizer.get(); }
    SpeechModelRow* systemVoice() const { return m_systemVoice.get(); }

    /// Starts looking for the chosen voice, and checks the cloud voice if it is on.
    Q_INVOKABLE void pageShown();

    /// Sets the voice and its shaping from the preset with this id.
    Q_INVOKABLE void applyPreset(const QString& id);
    /// Back to the first preset.
    Q_INVOKABLE void reset();
    Q_INVOKABLE void testVoice();
    Q_INVOKABLE void stop();

Q_SIGNALS:
    void settingsChanged();
    void playbackChanged();
    void engineChanged();

private:
    struct EngineStatus {
        QString description;
        QString tone;
        QString note;
    };

    EngineStatus describeEngine() const;
    void updateEngine();

    AppSettings& m_settings;
    TTSService& m_tts;
    EngineStatus m_engine;
    std::unique_ptr<SpeechModelRow> m_recognizer;
    std::unique_ptr<SpeechModelRow> m_systemVoice;
};
