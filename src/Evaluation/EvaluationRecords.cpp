/*
 * Converts scorecards and traces to and from JSON, and keeps a scorecard's average latency up to
 * date. One list of fields for each type drives both directions, so a field added there is written
 * and read alike. The dataset example is a separate, one-way form with its own key names.
 */
#include "Evaluation/EvaluationRecords.h"

#include "Support/JsonFields.h"

#include <QJsonArray>
#include <QUuid>

namespace {

// The card's type is left open because encoding passes a const card and decoding one to be filled.
// The keys are part of the stored form: a renamed key no longer matches records saved before.
constexpr auto scorecardFields = [](auto& card, auto field) {
    field("modelID", card.modelID);
    field("displayName", card.displayName);
    field("version", card.version);
    field("totalEvaluatedTasks", card.totalEvaluatedTasks);
    field("toolCallsTotal", card.toolCallsTotal);
    field("toolCallsValidJSON", card.toolCallsValidJSON);
    field("folderSortsTotal", card.folderSortsTotal);
    field("folderSortsAcceptedWithoutUndo", card.folderSortsAcceptedWithoutUndo);
    field("macControlAttempts", card.macControlAttempts);
    field("macControlFirstTrySuccesses", card.macControlFirstTrySuccesses);
    field("latencySamplesCount", card.latencySamplesCount);
    field("averageFirstTokenLatencyMs", card.averageFirstTokenLatencyMs);
};

// Works as scorecardFields does. A new member of the trace must be added here too, or it is lost
// between saving and loading.
constexpr auto traceFields = [](auto& trace, auto field) {
    field("id", trace.id);
    field("timestamp", trace.timestamp);
    field("modelID", trace.modelID);
    field("modelVersion", trace.modelVersion);
    field("taskCategory", trace.taskCategory);
    field("userPrompt", trace.userPrompt);
    field("assistantOutput", trace.assistantOutput);
    field("validJSONToolCall", trace.validJSONToolCall);
    field("acceptedWithoutUndo", trace.acceptedWithoutUndo);
    field("firstTryMacControlSuccess", trace.firstTryMacControlSuccess);
    field("firstTokenLatencyMs", trace.firstTokenLatencyMs);
};

QJsonObject message(const QString& role, const QString& content) {
    return {{"role", role}, {"content", content}};
}

} // namespace

// Rebuilds the sum from the average, so no separate total is stored. With 2 samples averaging 100,
// a third of 131 gives 331 / 3 = 110; the division drops the fraction.
void ModelVersionScorecard::addLatencySample(qint64 milliseconds) {
    const qint64 sum = latencySamplesCount * averageFirstTokenLatencyMs + milliseconds;
    // The count grows only after the sum was taken with the old one. The lower bound of 1 prevents
    // a division by zero if a count of -1 was loaded.
    averageFirstTokenLatencyMs = sum / std::max<qint64>(++latencySamplesCount, 1);
}

QJsonObject ModelVersionScorecard::toJson() const {
    return JsonFields::encode(*this, scorecardFields);
}

std::optional<ModelVersionScorecard> ModelVersionScorecard::fromJson(const QJsonObject& json) {
    return JsonFields::decode<ModelVersionScorecard>(json, scorecardFields);
}

QString FineTuningTraceEntry::makeID() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// One training conversation in the order system, user, assistant, with the measurements beside it.
// The trace's ID and timestamp are left out.
QJsonObject FineTuningTraceEntry::toDatasetExample() const {
    return {
        {"model_id", modelID},
        {"model_version", modelVersion},
        {"task_category", taskCategory},
        {"metrics", QJsonObject{{"valid_json_tool_call", validJSONToolCall},
                                {"accepted_without_undo", acceptedWithoutUndo},
                                {"first_try_mac_control_success", firstTryMacControlSuccess},
                                {"first_token_latency_ms", firstTokenLatencyMs}}},
        {"messages", QJsonArray{message("system", "You are Velmora, a precision on-device macOS AI assistant."),
                                message("user", userPrompt), message("assistant", assistantOutput)}},
    };
}

QJsonObject FineTuningTraceEntry::toJson() const {
    return JsonFields::encode(*this, traceFields);
}

std::optional<FineTuningTraceEntry> FineTuningTraceEntry::fromJson(const QJsonObject& json) {
    return JsonFields::decode<FineTuningTraceEntry>(json, traceFields);
}
