#pragma once

#include "Core/AssistantMode.h"
#include "Core/ImageAttachment.h"
#include "Core/MascotState.h"
#include "Core/VoiceLevels.h"
#include "Support/Observable.h"
#include "Tools/Apps/AutomationCommand.h"
#include "Tools/Calls/CallSession.h"
#include "Tools/Files/FileResults.h"
#include "Tools/Navigator/LaptopNavigationReport.h"
#include "Tools/Visuals/VisualSpecs.h"
#include "Tools/Web/WebResults.h"

#include <functional>

class Defaults;

// clang-format off
/// A result of the last turn: a std::optional or a list, with a getter, a setter and a `nameChanged` signal that every
/// assignment emits. It counts for `hasPhase4Content` and is emptied by `clearPhase4Results`.
#define RESULT_SLOT(Type, name, setter)                                                                                \
public:                                                                                                                \
    Type const& name() const { return m_##name; }                                                                      \
    void setter(Type value) {                                                                                          \
        m_##name = std::move(value);                                                                                   \
        Q_EMIT name##Changed();                                                                                        \
        Q_EMIT resultsChanged();                                                                                       \
    }                                                                                                                  \
    Q_SIGNAL void name##Changed();                                                                                     \
private:                                                                                                               \
    Type m_##name = addSlot<Type>([this] { return isFilled(m_##name); }, [this] { setter({}); });
// clang-format on

/// What the running assistant is doing and what its last turn produced. Only the mode outlives the process.
class AppState : public QObject {
    Q_OBJECT

    struct ResultSlot {
        std::function<bool()> isFilled;
        std::function<void()> clear;
    };
    std::vector<ResultSlot> m_resultSlots; // First, since the slots below add themselves to it.

    // clang-format off
    OBSERVABLE(MascotState, mascotState, setMascotState, MascotState::idle)
    OBSERVABLE(double, audioLevel, setAudioLevel, 0)
    OBSERVABLE(QList<float>, voiceBands, setVoiceBands, QList<float>(VoiceLevels::bandCount, 0.0F))
    OBSERVABLE(bool, isHotKeyHeld, setHotKeyHeld, false)
    /// The key was let go and what was heard is being written down: the turn that it asks for has not begun.
    OBSERVABLE(bool, isWritingDown, setWritingDown, false)
    OBSERVABLE(bool, isHoldToggled, setHoldToggled, false) ///< The hold was begun by a press that a second one ends.
    OBSERVABLE(QString, inputText, setInputText)
    OBSERVABLE(QString, liveTranscript, setLiveTranscript)
    OBSERVABLE(QString, lastPrompt, setLastPrompt)
    OBSERVABLE(QString, response, setResponse)
    OBSERVABLE(QString, statusOverride, setStatusOverride) ///< Empty for none.
    OBSERVABLE(QString, answeringBrain, setAnsweringBrain) ///< The brain that stands in for the selected one this turn.
    OBSERVABLE(QList<ImageAttachment>, attachments, setAttachments)
    OBSERVABLE(bool, isThoughtsExpanded, setThoughtsExpanded, true)
    OBSERVABLE(double, thinkingDurationSeconds, setThinkingDurationSeconds, 0)
    OBSERVABLE(bool, isPanelVisible, setPanelVisible, false)
    OBSERVABLE_READONLY(int, focusRequest, setFocusRequest, 0)
    /// The live call card's whisper field; only the field writes it.
    OBSERVABLE(QString, callWhisperText, setCallWhisperText)

    // The web
    RESULT_SLOT(std::optional<WeatherReport>, weatherReport, setWeatherReport)
    RESULT_SLOT(QList<SourceCitation>, citations, setCitations)

    // Photos and files
    RESULT_SLOT(QList<PhotoHit>, photoHits, setPhotoHits)
    RESULT_SLOT(std::optional<OrganizationPreview>, fileOrganizationPreview, setFileOrganizationPreview)
    RESULT_SLOT(std::optional<WebsiteScaffoldPreview>, websiteScaffoldPreview, setWebsiteScaffoldPreview)
    RESULT_SLOT(QList<DocSearchHit>, docSearchHits, setDocSearchHits)

    // App actions
    RESULT_SLOT(std::optional<PendingPermissionRequest>, pendingPermissionRequest, setPendingPermissionRequest)

    // The call preview
    RESULT_SLOT(std::optional<CallSession>, activeCallSession, setActiveCallSession)

    // The navigator
    RESULT_SLOT(std::optional<LaptopNavigationReport>, laptopNavigationReport, setLaptopNavigationReport)

    // Visuals
    RESULT_SLOT(std::optional<InteractiveChartSpec>, interactiveChart, setInteractiveChart)
    RESULT_SLOT(std::optional<Interactive3DSceneSpec>, interactive3DScene, setInteractive3DScene)
    RESULT_SLOT(QList<ParsedDataTable>, parsedTables, setParsedTables)

    // The thought trail
    RESULT_SLOT(QStringList, thinkingSteps, setThinkingSteps)
    // clang-format on

public:
    static constexpr int maxAttachments = 4;

    explicit AppState(Defaults& defaults);

    AssistantMode mode() const { return m_mode; }
    void setMode(AssistantMode mode);

    bool isBusy() const;
    bool hasPhase4Content() const;
    void clearPhase4Results();

    /// Skips a blank step and one that repeats the last.
    void appendThought(const QString& step);
    void appendResponse(const QString& piece);
    void setVoiceLevels(const VoiceLevels& levels);

    /// An image beyond `maxAttachments` is dropped.
    void attach(ImageAttachment attachment);
    void removeAttachment(const QUuid& id);

    /// Asks the input field to take the keyboard.
    void requestFocus() { setFocusRequest(m_focusRequest + 1); }

Q_SIGNALS:
    void modeChanged();
    /// One of the result slots was assigned.
    void resultsChanged();

private:
    template <typename T>
    T addSlot(std::function<bool()> isFilled, std::function<void()> clear) {
        m_resultSlots.push_back({std::move(isFilled), std::move(clear)});
        return {};
    }

    template <typename T>
    static bool isFilled(const T& value) {
        if constexpr (requires { value.has_value(); })
            return value.has_value();
        else
            return !value.empty();
    }

    Defaults& m_defaults;
    AssistantMode m_mode;
};
