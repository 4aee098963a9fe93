/*
 * Turns the shared state, the settings and the hot keys into the texts and flags that the bar's
 * QML shows. The getters compute their values at each read, so the constructor routes the sources'
 * signals to `changed`, which makes QML read them again. Typed text and sound levels have signals
 * of their own, so their frequent changes do not refresh everything else. The reply takes a
 * separate path: `followResponse` sets its pace and `publishAnswer` copies it into the observable
 * fields.
 */
#include "UI/CommandBar/CommandBarModel.h"

#include "Input/HotKeyManager.h"
#include "Platform/Workspace/Workspace.h"
#include "Settings/AppSettings.h"
#include "Support/Text.h"
#include "Support/Url.h"

using namespace std::chrono_literals;

namespace {

/// In the order of the modes.
constexpr std::array placeholders{
    "Ask Velmora anything…",
    "Give me a take to argue with…",
    "Search the live web or check the weather…",
    "Find or organize files on your Mac…",
    "Describe a photo you're looking for…",
    "Talk to your custom Velmora…",
};

} // namespace

CommandBarModel::CommandBarModel(AppState& state, const AppSettings& settings, const HotKeyManager& hotKeys,
                                 Workspace& workspace)
    : m_keycaps(hotKeys.keysToPress()),
      m_thoughts(state.thinkingSteps()),
      m_state(state),
      m_settings(settings),
      m_hotKeys(hotKeys),
      m_workspace(workspace),
      m_attachments(state) {
    for (const auto signal :
         {&AppState::mascotStateChanged, &AppState::modeChanged, &AppState::isHotKeyHeldChanged,
          &AppState::isWritingDownChanged, &AppState::isHoldToggledChanged, &AppState::statusOverrideChanged,
          &AppState::answeringBrainChanged, &AppState::lastPromptChanged, &AppState::resultsChanged,
          &AppState::isThoughtsExpandedChanged, &AppState::thinkingDurationSecondsChanged})
        connect(&state, signal, this, &CommandBarModel::changed);
    connect(&settings, &AppSettings::selectedBrainChanged, this, &CommandBarModel::changed);
    connect(&hotKeys, &HotKeyManager::isUnavailableChanged, this, &CommandBarModel::changed);
    // These two are the model's own fields, yet getters such as `offersBrainSetup` and
    // `placeholder` depend on them, so they must reach `changed` as well.
    connect(this, &CommandBarModel::isBrainAvailableChanged, this, &CommandBarModel::changed);
    connect(this, &CommandBarModel::hasAnswerChanged, this, &CommandBarModel::changed);

    connect(&hotKeys, &HotKeyManager::keysChanged, this, [this] {
        setKeycaps(m_hotKeys.keysToPress());
        // The hints ask the hot keys directly, so new keycaps alone would not refresh them.
        Q_EMIT changed();
    });
    connect(&state, &AppState::thinkingStepsChanged, this, [this] { setThoughts(m_state.thinkingSteps()); });
    connect(&state, &AppState::inputTextChanged, this, &CommandBarModel::inputTextChanged);
    connect(&state, &AppState::audioLevelChanged, this, &CommandBarModel::levelsChanged);
    connect(&state, &AppState::voiceBandsChanged, this, &CommandBarModel::levelsChanged);
    connect(&state, &AppState::focusRequestChanged, this, &CommandBarModel::focusRequested);
    connect(&state, &AppState::resultsChanged, this, &CommandBarModel::resultsChanged);
    connect(&state, &AppState::isThoughtsExpandedChanged, this, &CommandBarModel::resultsChanged);
    connect(&state, &AppState::responseChanged, this, &CommandBarModel::followResponse);

    m_answerPause.setSingleShot(true);
    m_answerPause.setInterval(33ms);
    connect(&m_answerPause, &QTimer::timeout, this, &CommandBarModel::publishAnswer);
    // Picks up a reply that the state already holds, for which no signal will come.
    publishAnswer();
}

// The parent deletes the model along with the bar's. The view "Cards/NativeWeatherStrip" becomes
// "qrc:/qt/qml/Velmora/Cards/NativeWeatherStrip.qml". Items of one place keep the order in which
// they were added.
void CommandBarModel::add(BarPlace place, const QString& view, QObject* model) {
    model->setParent(this);
    const QVariantMap item{{"source", QUrl("qrc:/qt/qml/Velmora/" + view + ".qml")},
                           {"model", QVariant::fromValue(model)}};
    m_items[rawValue(place)].append(QVariant(item));
}

QVariantList CommandBarModel::modes() {
    QVariantList modes;
    for (const AssistantMode mode : allCases<AssistantMode>())
        modes.append(QVariantMap{{"value", rawValue(mode)},
                                 {"title", title(mode)},
                                 {"symbol", symbolName(mode)},
                                 {"digit", shortcutIndex(mode)}});
    return modes;
}

// A name that matches no mode leaves the current one in place.
void CommandBarModel::setMode(const QString& mode) {
    m_state.setMode(fromRawValue<AssistantMode>(mode).value_or(m_state.mode()));
}

QString CommandBarModel::placeholder() const {
    // A held key whose listening failed keeps the key held, but nothing listens: the status says why.
    const bool gaveUp = m_state.mascotState() != MascotState::listening && !m_state.statusOverride().isEmpty();
    if (isVoiceActive() && !gaveUp)
        return "Listening…";
    // The mode's numeric value is the index, so a new mode needs its text at the same position;
    // `at` throws when there is none.
    return m_hasAnswer ? "Reply or ask a follow-up…" : placeholders.at(static_cast<std::size_t>(m_state.mode()));
}

// An override wins over every mascot state. `simplified` folds its line breaks and runs of spaces,
// which keeps the status on one line.
QString CommandBarModel::statusText() const {
    if (!m_state.statusOverride().isEmpty())
        return m_state.statusOverride().simplified();
    switch (m_state.mascotState()) {
    case MascotState::idle: return "Ready · " + modeTitle();
    case MascotState::listening:
        // The desktop's own shortcut, or the command that it runs, gives no release: its next press ends listening.
        return m_state.isHoldToggled() ? "Listening · press again to send" : "Listening · release to send";
    case MascotState::thinking: return brainName() + " is thinking…";
    case MascotState::speaking: return brainName() + " · " + modeTitle();
    case MascotState::proactiveCoPilot: return "Project Co-Pilot";
    }
    // Each mascot state must return above: getting here is undefined behaviour, so a new state
    // needs its own case.
    std::unreachable();
}

QString CommandBarModel::brainName() const {
    const QString standIn = m_state.answeringBrain();
    return standIn.isEmpty() ? displayName(m_settings.selectedBrain()) : standIn;
}

// The order matters: the two desktop cases give the user something to do, so they are tested
// before the general "unavailable".
QString CommandBarModel::shortcutHint() const {
    if (m_hotKeys.offersNoGlobalShortcut())
        return "Tap your desktop's shortcut to talk";
    if (m_hotKeys.awaitsDesktopKeys())
        return "Choose the shortcut's keys in your desktop's settings";
    return m_hotKeys.isUnavailable() ? "Shortcut unavailable" : "Tap to type · Hold to talk";
}

QString CommandBarModel::meterHint() const {
    return m_hotKeys.keysTalk() ? "Displays live microphone audio levels while holding your talk shortcut"
                                : "Displays live microphone audio levels while Velmora listens";
}

QString CommandBarModel::thoughtsTitle() const {
    if (isThinking())
        return brainName() + " is thinking…";
    // Without a positive duration the title falls back to the step count alone.
    if (const double seconds = m_state.thinkingDurationSeconds(); seconds > 0)
        return "Thought for " + Text::fixed(seconds, 1) + "s · " + thoughtsCount();
    return "AI Thoughts (" + thoughtsCount() + ')';
}

QString CommandBarModel::thoughtsCount() const {
    return Text::counted(m_state.thinkingSteps().size(), "step");
}

// Addresses that are not web addresses are dropped silently.
void CommandBarModel::openLink(const QString& address) {
    if (const QUrl url(address); Url::isWeb(url))
        m_workspace.open(url);
}

// The first text and a cleared reply are published at once; growth in between waits for the timer.
// A running timer is not restarted, or a fast stream would put off publishing until it paused.
// With tokens at 0, 10 and 20 ms, the first shows at 0, the second starts the timer, and the
// second and third show together at about 43 ms.
void CommandBarModel::followResponse() {
    if (m_answer.isEmpty() || m_state.response().isEmpty())
        publishAnswer();
    else if (!m_answerPause.isActive())
        m_answerPause.start();
}

// Reads the reply as it is now, not as it was when the timer started. `m_answer` is set first
// because the other two derive from it. `hasAnswer` comes last, so the `changed` it sets off finds
// all three up to date.
void CommandBarModel::publishAnswer() {
    setAnswer(m_state.response());
    setAsksQuestion(m_answer.contains('?'));
    setHasAnswer(!m_answer.isEmpty());
}
