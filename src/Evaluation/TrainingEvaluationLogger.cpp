/*
 * Turns what the app reports about a model's work into counts on a scorecard and, for tool calls
 * and folder sorts, into a trace. Each record method looks up the card for the tier's present
 * version, changes it and ends in save(), which stores both lists and tells the listeners. The
 * constructor reads the same lists back. The export reads the traces and changes neither list.
 */
#include "Evaluation/TrainingEvaluationLogger.h"

#include "Core/LaunchFlags.h"
#include "Evaluation/DemoEvaluations.h"
#include "Platform/Defaults/Defaults.h"
#include "Platform/Folders/Folders.h"
#include "Support/Dates.h"
#include "Support/Files.h"
#include "Support/Json.h"
#include "Support/JsonFields.h"
#include "Support/ProcessInstance.h"

namespace {

constexpr auto scorecardsKey = "velmora.telemetry.scorecards.v8";
constexpr auto tracesKey = "velmora.telemetry.traces.v8";
constexpr qsizetype maxTraces = 200;

// Gives an empty list both when nothing is stored and when the stored value cannot be decoded.
// Only the second case is set aside, before a later save writes over the key.
template <typename Record>
QList<Record> load(Defaults& defaults, const QString& key) {
    const auto records = Json::decodeList<Record>(defaults.value(key));
    if (!records && defaults.contains(key))
        defaults.setAside(key);
    return records.value_or(QList<Record>());
}

// Makes " v1.1.0" and "1.1.0" the same version. The version is part of a card's ID, so without
// this they would get two cards.
QString normalizedVersion(const QString& version) {
    const QString trimmed = version.trimmed();
    return trimmed.startsWith('v', Qt::CaseInsensitive) ? trimmed.mid(1) : trimmed;
}

} // namespace

TrainingEvaluationLogger::TrainingEvaluationLogger(Defaults& defaults, bool usesDemoData)
    : m_defaults(defaults),
      m_usesDemoData(usesDemoData),
      m_scorecards(load<ModelVersionScorecard>(defaults, scorecardsKey)),
      m_traces(load<FineTuningTraceEntry>(defaults, tracesKey)) {
    // The lists are checked one by one: saved scorecards stay even when the traces have to be
    // filled with examples.
    if (usesDemoData && m_scorecards.isEmpty())
        m_scorecards = DemoEvaluations::scorecards();
    if (usesDemoData && m_traces.isEmpty())
        m_traces = DemoEvaluations::defaultBaselineTraces();
}

// The launch flags are read at the first call, which settles for the whole run whether demo data
// is used.
TrainingEvaluationLogger& TrainingEvaluationLogger::shared() {
    static auto& instance =
        makeProcessInstance<TrainingEvaluationLogger>(Defaults::shared(), LaunchFlags::current().usesDemoData());
    return instance;
}

void TrainingEvaluationLogger::recordToolCallEvaluation(BrainTier tier, const QString& prompt,
                                                        const QString& rawToolPayload, bool isValidJSON,
                                                        std::optional<qint64> firstTokenMs) {
    auto& card = scorecard(tier);
    ++card.totalEvaluatedTasks;
    ++card.toolCallsTotal;
    card.toolCallsValidJSON += isValidJSON ? 1 : 0;
    // An empty optional compares as less than any number, so a missing time and a time of 0 are
    // both skipped and do not pull the average down.
    if (firstTokenMs > 0)
        card.addLatencySample(*firstTokenMs);
    appendTrace(card, {.taskCategory = "tool_call",
                       .userPrompt = prompt,
                       .assistantOutput = rawToolPayload,
                       .validJSONToolCall = isValidJSON,
                       .firstTryMacControlSuccess = isValidJSON,
                       .firstTokenLatencyMs = firstTokenMs.value_or(0)});
    save();
}

// Changes only the counts; no trace is kept, as there is no prompt or answer to put in one.
void TrainingEvaluationLogger::recordMacControlAttempt(BrainTier tier, bool succeededFirstTry) {
    auto& card = scorecard(tier);
    ++card.totalEvaluatedTasks;
    ++card.macControlAttempts;
    card.macControlFirstTrySuccesses += succeededFirstTry ? 1 : 0;
    save();
}

// Adds to the average alone: a latency reported this way is not counted as a task.
void TrainingEvaluationLogger::recordFirstTokenLatency(BrainTier tier, qint64 milliseconds) {
    scorecard(tier).addLatencySample(milliseconds);
    save();
}

// A run counts as accepted at once. recordFolderSortingUndo takes that back if the user undoes it,
// so the total stays and only the accepted count falls.
void TrainingEvaluationLogger::recordFolderSortingRun(BrainTier tier, const QString& mode, const QString& summary) {
    auto& card = scorecard(tier);
    ++card.totalEvaluatedTasks;
    ++card.folderSortsTotal;
    ++card.folderSortsAcceptedWithoutUndo;
    appendTrace(card, {.taskCategory = mode == "business_website_scaffold" ? "website_scaffold" : "folder_sort",
                       .userPrompt = "Organize workspace (" + mode + ")",
                       .assistantOutput = summary});
    save();
}

void TrainingEvaluationLogger::recordFolderSortingUndo(BrainTier tier) {
    // The check keeps the count from going below zero, for example when the present version's card
    // is new and has no sorts yet.
    if (auto& card = scorecard(tier); card.folderSortsAcceptedWithoutUndo > 0)
        --card.folderSortsAcceptedWithoutUndo;
    save();
}

QString TrainingEvaluationLogger::defaultExportPath() {
    return Folders::data() + "/FineTuning/" + exportFileName;
}

Result<QString> TrainingEvaluationLogger::exportFineTuningDatasetJSONL(const QString& path) {
    QByteArrayList lines;
    // Compact JSON escapes line breaks inside strings, so a prompt of several lines still fills
    // just one line of the file.
    for (const auto& trace : std::as_const(m_traces))
        lines.append(Json::compact(trace.toDatasetExample(), Json::Slashes::escaped));
    // The file holds the users' prompts, hence the access for the owner only. After a failed write
    // the last export's path stays as it was and no signal is sent.
    if (const auto written = Files::write(path, lines.join('\n') + '\n', Files::Access::ownerOnly); !written)
        return fail(written.error());
    m_lastExportedURL = path;
    Q_EMIT changed();
    return path;
}

/// The card of the tier's present version, made when it is missing.
ModelVersionScorecard& TrainingEvaluationLogger::scorecard(BrainTier tier) {
    const ModelVersionScorecard fresh{
        .modelID = "velmora_" + rawValue(tier),
        .displayName = displayName(tier),
        .version = m_versionProvider ? normalizedVersion(m_versionProvider(tier)) : "1.0.0",
    };
    if (const auto card = std::ranges::find(m_scorecards, fresh.id(), &ModelVersionScorecard::id);
        card != m_scorecards.end())
        return *card;
    // In front, because the list is kept newest first. Inserting can move the other cards, so a
    // reference from an earlier call must not be used after this.
    return m_scorecards.emplaceFront(fresh);
}

// Stamps the trace with the present time and the card's model and version, replacing whatever the
// caller had set there.
void TrainingEvaluationLogger::appendTrace(const ModelVersionScorecard& card, FineTuningTraceEntry trace) {
    trace.timestamp = Dates::iso8601(QDateTime::currentDateTimeUtc());
    trace.modelID = card.modelID;
    trace.modelVersion = card.version;
    m_traces.append(std::move(trace));
    // Drops the oldest from the front: with 201 traces, one goes. A longer list that was loaded is
    // cut to the limit here as well.
    if (m_traces.size() > maxTraces)
        m_traces.remove(0, m_traces.size() - maxTraces);
}

// With demo data nothing is written, but the signal is still sent, so the pages follow the changes
// in memory.
void TrainingEvaluationLogger::save() {
    if (!m_usesDemoData) {
        m_defaults.set(scorecardsKey, Json::encodeList(m_scorecards));
        m_defaults.set(tracesKey, Json::encodeList(m_traces));
    }
    Q_EMIT changed();
}
