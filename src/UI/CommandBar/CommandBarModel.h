#pragma once

#include "Pipeline/AppState.h"
#include "UI/CommandBar/AttachmentsModel.h"

#include <QTimer>

class AppSettings;
class HotKeyManager;
class Workspace;

/// Where the bar shows a view that belongs to another feature.
enum class BarPlace { header, banner, cards, sources };

constexpr auto rawValues(BarPlace) {
    return std::array{"header", "banner", "cards", "sources"};
}

/// The state as the command bar shows it. The bar never runs a turn: what the user asks for leaves by a signal.
class CommandBarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(AttachmentsModel* attachments READ attachments CONSTANT)
    Q_PROPERTY(QVariantList modes READ modes CONSTANT)
    Q_PROPERTY(QString inputText READ inputText WRITE setInputText NOTIFY inputTextChanged)
    Q_PROPERTY(double audioLevel READ audioLevel NOTIFY levelsChanged)
    Q_PROPERTY(QList<float> voiceBands READ voiceBands NOTIFY levelsChanged)

    Q_PROPERTY(QString mascotState READ mascotState NOTIFY changed)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QString modeTitle READ modeTitle NOTIFY changed)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString brainName READ brainName NOTIFY changed)
    Q_PROPERTY(bool offersBrainSetup READ offersBrainSetup NOTIFY changed)
    Q_PROPERTY(bool isVoiceActive READ isVoiceActive NOTIFY changed)
    Q_PROPERTY(bool isHotKeyHeld READ isHotKeyHeld NOTIFY changed)
    Q_PROPERTY(QString shortcutHint READ shortcutHint NOTIFY changed)
    /// When the microphone meter moves, as a screen reader says it.
    Q_PROPERTY(QString meterHint READ meterHint NOTIFY changed)
    Q_PROPERTY(QString lastPrompt READ lastPrompt NOTIFY changed)
    Q_PROPERTY(bool showResponse READ showResponse NOTIFY changed)
    Q_PROPERTY(bool isThinking READ isThinking NOTIFY changed)
    Q_PROPERTY(bool offersFollowUp READ offersFollowUp NOTIFY changed)
    Q_PROPERTY(bool hasResults READ hasResults NOTIFY changed)
    Q_PROPERTY(QString thoughtsTitle READ thoughtsTitle NOTIFY changed)
    Q_PROPERTY(QString thoughtsCount READ thoughtsCount NOTIFY changed)
    Q_PROPERTY(bool isThoughtsExpanded READ isThoughtsExpanded WRITE setThoughtsExpanded NOTIFY changed)

    OBSERVABLE_READONLY(QStringList, keycaps, setKeycaps)
    OBSERVABLE_READONLY(QStringList, thoughts, setThoughts)
    /// The reply, which follows a stream about thirty times a second and not at every token.
    OBSERVABLE_READONLY(QString, answer, setAnswer)
    OBSERVABLE_READONLY(bool, hasAnswer, setHasAnswer)
    OBSERVABLE_READONLY(bool, asksQuestion, setAsksQuestion)
    OBSERVABLE(QString, brainStatusLine, setBrainStatusLine)
    OBSERVABLE(bool, isBrainAvailable, setBrainAvailable, true)

public:
    CommandBarModel(AppState& state, const AppSettings& settings, const HotKeyManager& hotKeys, Workspace& workspace);

    /// Shows the view, such as "Cards/NativeWeatherStrip", whenever the model's `isPresent` is true, after the
    /// views that were added to that place before. The bar takes the model. Only before the bar's view is made.
    void add(BarPlace place, const QString& view, QObject* model);

    AppState& state() const { return m_state; }
    AttachmentsModel* attachments() { return &m_attachments; }
    static QVariantList modes();

    /// What was added to the place, each with a `source` and a `model`.
    Q_INVOKABLE QVariantList items(const QString& place) const { return m_items.value(place); }

    QString inputText() const { return m_state.inputText(); }
    void setInputText(const QString& text) { m_state.setInputText(text); }
    double audioLevel() const { return m_state.audioLevel(); }
    QList<float> voiceBands() const { return m_state.voiceBands(); }
    QString mascotState() const { return rawValue(m_state.mascotState()); }
    QString mode() const { return rawValue(m_state.mode()); }
    void setMode(const QString& mode);
    QString modeTitle() const { return title(m_state.mode()); }
    QString placeholder() const;
    QString statusText() const;
    QString brainName() const;
    bool offersBrainSetup() const { return m_state.mascotState() == MascotState::idle && !m_isBrainAvailable; }
    bool isVoiceActive() const { return m_state.mascotState() == MascotState::listening || isHotKeyHeld(); }
    bool isHotKeyHeld() const { return m_state.isHotKeyHeld(); }
    QString shortcutHint() const;
    QString meterHint() const;
    QString lastPrompt() const { return m_state.lastPrompt().simplified(); }
    bool showResponse() const { return m_hasAnswer || isThinking() || hasResults(); }
    /// The brain works on the turn in sight. While what was said is written down, the last turn is still the one shown.
    bool isThinking() const { return m_state.mascotState() == MascotState::thinking && !m_state.isWritingDown(); }
    bool hasResults() const { return m_state.hasPhase4Content(); }
    /// The reply field under an answer, while nobody speaks and nothing is on its way.
    bool offersFollowUp() const { return m_hasAnswer && !isThinking() && !isVoiceActive() && !m_state.isWritingDown(); }
    QString thoughtsTitle() const;
    QString thoughtsCount() const;
    bool isThoughtsExpanded() const { return m_state.isThoughtsExpanded(); }
    void setThoughtsExpanded(bool isExpanded) { m_state.setThoughtsExpanded(isExpanded); }

    Q_INVOKABLE void requestFocus() { m_state.requestFocus(); }
    Q_INVOKABLE void openLink(const QString& address);

Q_SIGNALS:
    void submit();
    void dismiss();
    void openBrainSettings();
    void allowAndRunPermission();

    void changed();
    void inputTextChanged();
    void levelsChanged();
    void focusRequested();
    /// A result or the thought trail changed, so the change of height that follows is animated.
    void resultsChanged();

private:
    void followResponse();
    void publishAnswer();

    AppState& m_state;
    const AppSettings& m_settings;
    const HotKeyManager& m_hotKeys;
    Workspace& m_workspace;
    AttachmentsModel m_attachments;
    QHash<QString, QVariantList> m_items;
    QTimer m_answerPause;
};
