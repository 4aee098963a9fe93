/*
 * Keeps what the assistant is doing and showing, and signals the changes made here: through a
 * setter, or by hand where a member is altered in place. The result slots register themselves in
 * one list, so asking whether there are results and clearing them both walk that list and need no
 * change when a slot is added.
 */
#include "Pipeline/AppState.h"

#include "Platform/Defaults/Defaults.h"
#include "Support/Text.h"

namespace {

const QString modeKey = "velmora.mode";

} // namespace

// A stored mode that is missing or not recognized falls back to assistant.
AppState::AppState(Defaults& defaults)
    : m_defaults(defaults),
      m_mode(fromRawValue<AssistantMode>(defaults.string(modeKey)).value_or(AssistantMode::assistant)) {}

void AppState::setMode(AssistantMode mode) {
    // The choice is stored even when it is unchanged; the signal comes only for a real change,
    // once both the store and m_mode hold the new value.
    m_defaults.set(modeKey, rawValue(mode));
    if (std::exchange(m_mode, mode) != mode)
        Q_EMIT modeChanged();
}

bool AppState::isBusy() const {
    return m_mascotState == MascotState::thinking || m_mascotState == MascotState::speaking || m_isHotKeyHeld;
}

bool AppState::hasPhase4Content() const {
    return std::ranges::any_of(m_resultSlots, [](const ResultSlot& slot) { return slot.isFilled(); });
}

void AppState::clearPhase4Results() {
    for (const ResultSlot& slot : m_resultSlots)
        slot.clear();
    // The duration is not a result slot, so the loop does not reach it.
    setThinkingDurationSeconds(0);
}

// “Searching” three times in a row reads “Searching”, then “Searching (2×)”, then “Searching
// (3×)”. A different step in between starts a new entry.
void AppState::appendThought(const QString& step) {
    const QString trimmed = step.trimmed();
    if (trimmed.isEmpty())
        return;
    // A step that comes again at once, such as a tool's status in each round, is counted rather than hidden.
    static const auto counted = Text::pattern(R"(^(.*) \((\d+)×\)$)");
    QStringList steps = m_thinkingSteps;
    // For an empty list the index is -1, for which value() gives an empty string, so nothing
    // matches and the step is appended.
    const auto match = counted.match(steps.value(steps.size() - 1));
    if (!steps.isEmpty() && steps.last() == trimmed)
        steps.last() = trimmed + " (2×)";
    else if (match.hasMatch() && match.captured(1) == trimmed)
        steps.last() = trimmed + " (" + QString::number(match.captured(2).toInt() + 1) + "×)";
    else
        steps.append(trimmed);
    setThinkingSteps(steps);
}

void AppState::appendResponse(const QString& piece) {
    m_response += piece;
    Q_EMIT responseChanged();
}

void AppState::setVoiceLevels(const VoiceLevels& levels) {
    setAudioLevel(levels.rms);
    setVoiceBands({levels.bands.begin(), levels.bands.end()});
}

void AppState::attach(ImageAttachment attachment) {
    if (m_attachments.size() >= maxAttachments)
        return;
    m_attachments.append(std::move(attachment));
    Q_EMIT attachmentsChanged();
}

void AppState::removeAttachment(const QUuid& id) {
    if (m_attachments.removeIf([&id](const ImageAttachment& attachment) { return attachment.id == id; }) > 0)
        Q_EMIT attachmentsChanged();
}
