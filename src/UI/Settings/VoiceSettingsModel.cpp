#include "UI/Settings/VoiceSettingsModel.h"

#include "Mouth/OpenSourceVoiceCatalog.h"
#include "Mouth/TTSService.h"
#include "Settings/AppSettings.h"
#include "Support/Text.h"
#include "UI/Settings/SpeechModelRow.h"

#include <cmath>

namespace {

/// A slider's value in steps of a hundredth, so that 1.2 is stored as 1.2 and not as 1.2000000000000002.
double hundredths(double value) {
    return std::round(value * 100) / 100;
}

using namespace OpenSourceVoiceCatalog;

/// The picker's groups, in order, with the text of each of their rows.
struct VoiceGroup {
    QString family;
    QString title;
    QString (*rowText)(const OpenSourceVoiceSpec&);
};

const QList<VoiceGroup>& voiceGroups() {
    static const QList<VoiceGroup> groups{
        {kokoroFamily, "Kokoro-82M (hexgrad/kokoro · 82M StyleTTS2)",
         [](const OpenSourceVoiceSpec& row) { return "Kokoro · " + row.name + " [" + row.accentLabel + "]"; }},
        {kittenFamily, "KittenTTS-15M (KittenML/KittenTTS · <25 MB Micro Voices)",
         [](const OpenSourceVoiceSpec& row) { return "KittenTTS · " + row.name + " [" + row.sizeBadge + "]"; }},
        {piperFamily, "Piper ONNX Nano (rhasspy/piper · 18–58 MB CPU Voices)",
         [](const OpenSourceVoiceSpec& row) { return "Piper · " + row.name + " [" + row.sizeBadge + "]"; }},
        {pocketFamily, "Pocket-TTS & Supertonic-3 (Kyutai CALM & ONNX)",
         [](const OpenSourceVoiceSpec& row) { return row.name + " [" + row.sizeBadge + "]"; }},
    };
    return groups;
}

const QString systemGroup = "macOS Neural Voice (System Fallback)";
constexpr int systemVoicesShown = 10;

int rounded(double value) {
    return static_cast<int>(std::lround(value));
}

} // namespace

QString VoiceTexts::blendFormula(const QString& voiceID, const QString& secondaryID, double mix) {
    const auto* row = find(voiceID);
    const QString primary = row ? row->mappedKokoroID : "af_heart";
    const int share = rounded(mix * 100);
    if (secondaryID.isEmpty() || share <= 0)
        return primary + ":100";
    return QString("%1:%2+%3:%4").arg(primary).arg(100 - share).arg(secondaryID).arg(share);
}

QString VoiceTexts::warmth(double warmth) {
    const QString share = QString::number(rounded(warmth * 100)) + "%";
    if (warmth > 0.05)
        return "Warm +" + share;
    if (warmth < -0.05)
        return "Crisp " + share;
    return "Neutral";
}

QString VoiceTexts::percent(double value) {
    return QString::number(rounded(value * 100)) + "%";
}

VoiceSettingsModel::VoiceSettingsModel(AppSettings& settings, TTSService& tts,
                                       std::unique_ptr<SpeechModelRow> recognizer,
                                       std::unique_ptr<SpeechModelRow> systemVoice, QObject* parent)
    : QObject(parent),
      m_settings(settings),
      m_tts(tts),
      m_recognizer(std::move(recognizer)),
      m_systemVoice(std::move(systemVoice)) {
    for (const auto signal :
         {&AppSettings::speakRepliesChanged, &AppSettings::voiceIDChanged, &AppSettings::speechRateChanged,
          &AppSettings::voicePitchSemitonesChanged, &AppSettings::voiceWarmthChanged,
          &AppSettings::voiceExpressivenessChanged, &AppSettings::voiceBlendSecondaryIDChanged,
          &AppSettings::voiceBlendMixChanged, &AppSettings::voicePersonaPresetChanged})
        connect(&m_settings, signal, this, &VoiceSettingsModel::settingsChanged);
    connect(&m_settings, &AppSettings::voiceIDChanged, &m_tts, &TTSService::prepare);

    for (const auto signal : {&AppSettings::voiceIDChanged, &AppSettings::fishEnabledChanged,
                              &AppSettings::fishModelIDChanged, &AppSettings::keysChanged})
        connect(&m_settings, signal, this, &VoiceSettingsModel::updateEngine);
    connect(&m_tts.kokoro(), &KokoroEngine::stateChanged, this, &VoiceSettingsModel::updateEngine);
    connect(&m_tts.fish(), &FishAudioEngine::connectionChanged, this, &VoiceSettingsModel::updateEngine);
    connect(&m_tts, &TTSService::activeEngineNameChanged, this, &VoiceSettingsModel::updateEngine);

    connect(&m_tts, &TTSService::isSpeakingChanged, this, &VoiceSettingsModel::playbackChanged);
    connect(&m_tts, &TTSService::playbackProgressChanged, this, &VoiceSettingsModel::playbackChanged);

    if (m_systemVoice)
        connect(m_systemVoice.get(), &SpeechModelRow::changed, this, &VoiceSettingsModel::updateEngine);
    m_engine = describeEngine();
}

VoiceSettingsModel::~VoiceSettingsModel() = default;

void VoiceSettingsModel::pageShown() {
    m_tts.prepare();
}

bool VoiceSettingsModel::speakReplies() const {
    return m_settings.speakReplies();
}

void VoiceSettingsModel::setSpeakReplies(bool on) {
    m_settings.setSpeakReplies(on);
}

QString VoiceSettingsModel::voiceID() const {
    return m_settings.voiceID();
}

void VoiceSettingsModel::setVoiceID(const QString& id) {
    m_settings.setVoiceID(id);
}

double VoiceSettingsModel::speechRate() const {
    return m_settings.speechRate();
}

void VoiceSettingsModel::setSpeechRate(double rate) {
    m_settings.setSpeechRate(hundredths(rate));
}

double VoiceSettingsModel::pitch() const {
    return m_settings.voicePitchSemitones();
}

void VoiceSettingsModel::setPitch(double semitones) {
    m_settings.setVoicePitchSemitones(hundredths(semitones));
}

double VoiceSettingsModel::warmth() const {
    return m_settings.voiceWarmth();
}

void VoiceSettingsModel::setWarmth(double warmth) {
    m_settings.setVoiceWarmth(hundredths(warmth));
}

double VoiceSettingsModel::expressiveness() const {
    return m_settings.voiceExpressiveness();
}

void VoiceSettingsModel::setExpressiveness(double value) {
    m_settings.setVoiceExpressiveness(hundredths(value));
}

QString VoiceSettingsModel::blendVoiceID() const {
    return m_settings.voiceBlendSecondaryID();
}

void VoiceSettingsModel::setBlendVoiceID(const QString& id) {
    m_settings.setVoiceBlendSecondaryID(id);
}

double VoiceSettingsModel::blendMix() const {
    return m_settings.voiceBlendMix();
}

void VoiceSettingsModel::setBlendMix(double mix) {
    m_settings.setVoiceBlendMix(hundredths(mix));
}

QString VoiceSettingsModel::personaPreset() const {
    return m_settings.voicePersonaPreset();
}

QVariantList VoiceSettingsModel::voiceOptions() const {
    // While the neural voices cannot speak, the chosen one stays chosen, and the list says that it cannot and who
    // speaks in its place.
    const bool isNeuralVoiceUnavailable = m_tts.kokoro().state().kind == KokoroEngine::State::Kind::unavailable;
    const SpeechEngine& speaker = m_tts.nextEngine();
    const QString standIn =
        &speaker == &m_tts.piper() ? SpeechModelCatalog::defaultVoice().title : speaker.displayName();
    QVariantList options;
    for (const VoiceGroup& group : voiceGroups()) {
        for (const auto& row : allVoices()) {
            if (row.engineFamily != group.family)
                continue;
            QString title = group.rowText(row);
            if (isNeuralVoiceUnavailable)
                title += row.id == m_settings.voiceID() ? " · unavailable, " + standIn + " speaks" : " · unavailable";
            options.append(QVariantMap{{"value", row.id}, {"title", title}, {"group", group.title}});
        }
    }
    for (const SystemVoice& voice : SystemVoiceEngine::voices().mid(0, systemVoicesShown))
        options.append(QVariantMap{
            {"value", "system:" + voice.identifier}, {"title", "macOS · " + voice.name}, {"group", systemGroup}});
    return options;
}

QVariantList VoiceSettingsModel::blendOptions() const {
    QVariantList options{QVariantMap{{"value", ""}, {"title", "None (Single Voice)"}}};
    for (const auto& voice : KokoroEngine::voices())
        options.append(QVariantMap{{"value", voice.id}, {"title", "+ " + voice.name}});
    return options;
}

QVariantList VoiceSettingsModel::presets() const {
    QVariantList presets;
    for (const auto& preset : personaPresets())
        presets.append(QVariantMap{
            {"id", preset.id}, {"title", preset.title}, {"subtitle", preset.subtitle}, {"symbol", preset.symbol}});
    return presets;
}

QVariantMap VoiceSettingsModel::selectedVoice() const {
    const auto* row = find(m_settings.voiceID());
    if (!row)
        return {};
    return {{"family", row->engineFamily}, {"repository", "github.com/" + row->repoSlug}, {"size", row->sizeBadge}};
}

QString VoiceSettingsModel::blendFormula() const {
    return VoiceTexts::blendFormula(m_settings.voiceID(), m_settings.voiceBlendSecondaryID(),
                                    m_settings.voiceBlendMix());
}

QString VoiceSettingsModel::rateText() const {
    return Text::fixed(m_settings.speechRate(), 2) + "x";
}

QString VoiceSettingsModel::rateAccessibleValue() const {
    return Text::fixed(m_settings.speechRate(), 2) + " times normal speed";
}

QString VoiceSettingsModel::pitchText() const {
    QString value = Text::fixed(m_settings.voicePitchSemitones(), 1);
    if (value == "-0.0")
        value = "0.0";
    return (value.startsWith('-') ? value : "+" + value) + " st";
}

QString VoiceSettingsModel::warmthText() const {
    return VoiceTexts::warmth(m_settings.voiceWarmth());
}

QString VoiceSettingsModel::expressivenessText() const {
    return VoiceTexts::percent(m_settings.voiceExpressiveness());
}

QString VoiceSettingsModel::blendMixText() const {
    return VoiceTexts::percent(m_settings.voiceBlendMix());
}

bool VoiceSettingsModel::isSpeaking() const {
    return m_tts.isSpeaking();
}

double VoiceSettingsModel::playbackProgress() const {
    return m_tts.isSpeaking() ? m_tts.playbackProgress() : 0;
}

void VoiceSettingsModel::applyPreset(const QString& id) {
    const auto& presets = personaPresets();
    const auto preset = std::ranges::find(presets, id, &VoicePersonaPreset::id);
    if (preset == presets.end())
        return;
    m_settings.setVoicePersonaPreset(preset->id);
    m_settings.setVoiceID(preset->voiceID);
    m_settings.setSpeechRate(preset->rate);
    m_settings.setVoicePitchSemitones(preset->pitchSemitones);
    m_settings.setVoiceWarmth(preset->warmth);
    m_settings.setVoiceExpressiveness(preset->expressiveness);
    m_settings.setVoiceBlendSecondaryID(preset->blendSecondaryID);
    m_settings.setVoiceBlendMix(preset->blendMix);
}

void VoiceSettingsModel::reset() {
    if (!personaPresets().isEmpty())
        applyPreset(personaPresets().first().id);
}

void VoiceSettingsModel::testVoice() {
    m_tts.testVoice();
}

void VoiceSettingsModel::stop() {
    m_tts.stop();
}

VoiceSettingsModel::EngineStatus VoiceSettingsModel::describeEngine() const {
    using Fish = FishAudioEngine::Connection::Kind;
    using Kokoro = KokoroEngine::State::Kind;

    QStringList notes;
    const auto& fish = m_tts.fish();
    if (m_settings.fishEnabled()) {
        if (!m_settings.isFishConfigured())
            notes.append("Fish Audio is on, but needs an API key and a voice model ID on the Advanced page.");
        else if (&m_tts.nextEngine() == &fish) {
            const auto connection = fish.connection();
            if (connection.kind == Fish::connected && fish.checkedCurrentSettings())
                return {"Fish Audio Override Active", "good", {}};
            if (connection.kind == Fish::checking)
                return {"Fish Audio Override · Checking connection…", "busy", {}};
            return {"Fish Audio Override · Not verified yet", "neutral",
                    "Verify the key on the Advanced page to see that it works."};
        } else
            notes.append("Fish Audio is unavailable: " + fish.connection().message + ".");
    }

    if (m_settings.voiceID().startsWith("system:"))
        return {"System Voice Active · Custom DSP Active", "good", notes.join('\n')};

    const auto* row = find(m_settings.voiceID());
    const QString family = row ? row->engineFamily : kokoroFamily;
    const auto state = m_tts.kokoro().state();
    switch (state.kind) {
    case Kokoro::ready: return {family + " Ready · Custom DSP Active", "good", notes.join('\n')};
    case Kokoro::preparing: return {family + " Preparing · Custom DSP Active", "busy", notes.join('\n')};
    case Kokoro::idle: return {family + " Standby · Custom DSP Active", "neutral", notes.join('\n')};
    case Kokoro::unavailable: break;
    }
    notes.prepend("The neural voices are unavailable: " + state.reason);
    if (&m_tts.nextEngine() == &m_tts.piper()) {
        notes.append("Replies are spoken by the system voice, " + m_tts.piper().displayName() + ".");
        return {family + " Profile · Piper Voice Active", "good", notes.join('\n')};
    }
    return {family + " Profile · macOS Neural DSP Active", "neutral", notes.join('\n')};
}

void VoiceSettingsModel::updateEngine() {
    m_engine = describeEngine();
    Q_EMIT engineChanged();
}
