/*
 * Works out a session's state from the end of its transcript, which holds one JSON object per
 * line. The last lines are replayed from old to new, so later steps overwrite what earlier ones
 * said, but a pending question stays until the user makes a new request. What remains after the
 * last step decides between waiting, running and the default state.
 */
#include "Tools/Navigator/TranscriptTail.h"

#include "Support/Json.h"
#include "Support/Text.h"
#include "Tools/Navigator/AgentJson.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 tailBytes = 128 << 10;
constexpr qsizetype examinedLines = 25;

/// Lines stay bytes, so that one which is cut inside a character spoils only itself.
std::optional<QByteArrayList> tailLines(const QString& path) {
    QFile file(path);
    // A missing file gives nothing, an empty one an empty list. Testing for a regular file first
    // avoids opening a pipe, which could block.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A file of 200,000 bytes is read from byte 68,928, a shorter one from its start. The first
    // line may be cut; it then fails to parse and is skipped.
    file.seek(std::max<qint64>(0, file.size() - tailBytes));
    QByteArrayList lines = file.read(tailBytes).split('\n');
    lines.removeIf([](const QByteArray& line) { return line.trimmed().isEmpty(); });
    return lines;
}

// Keeps the text between the tags, or all of it if a tag is missing. A failed search returns -1,
// which would make the start 13, so the opening tag is tested separately.
QString cleanUserInput(QString text) {
    const QString opening = "<USER_REQUEST>";
    const qsizetype start = text.indexOf(opening) + opening.size();
    const qsizetype end = text.indexOf("</USER_REQUEST>");
    if (text.contains(opening) && end >= start)
        text = text.sliced(start, end - start);
    return Text::truncated(text.replace('\n', ' ').trimmed(), 140);
}

// Drops the fence lines of code blocks but keeps the code between them, all joined into one line.
QString cleanAssistantSnippet(const QString& text) {
    QStringList kept;
    for (const QString& line : Text::lines(text)) {
        if (const QString trimmed = line.trimmed(); !trimmed.isEmpty() && !trimmed.startsWith("```"))
            kept.append(trimmed);
    }
    return Text::truncated(kept.join(' '), 220);
}

bool asksForFeedback(const QJsonObject& call) {
    const QJsonValue arguments = call.contains("arguments") ? call["arguments"] : call["args"];
    // The arguments may come as text or as JSON. Wrapping them in an array lets any kind of value
    // be written out, and compact writing leaves no space after the colon, as the first spelling
    // expects.
    const QString text = arguments.isString() ? arguments.toString() : QString(Json::compact(QJsonArray{arguments}));
    return Text::containsAny(text, {u"\"RequestFeedback\":true", u"\"RequestFeedback\": true", u"RequestFeedback = 1"});
}

/// Follows a session from step to step.
struct Replay {
    AntigravitySessionStatus session;
    // From the latest planner response; a later step that waits for approval names it in its
    // prompt.
    std::optional<QString> activeTool;
    bool isWorking = false;

    void read(const QJsonObject& step) {
        // Indexes start at 0, so index 7 means 8 steps. A missing one counts as -1 and changes
        // nothing, and the largest possible one is skipped because adding 1 would overflow.
        if (const qint64 index = step["step_index"].toInteger(-1); index < std::numeric_limits<qint64>::max())
            session.stepCount = std::max(session.stepCount, index + 1);
        if (const QString time = step["created_at"].toString(); !time.isEmpty())
            session.lastModified = time;

        const QString status = step["status"].toString();
        // Set afresh by each step, so only the last one counts. The two readers below can merely
        // turn it on.
        isWorking = status == "RUNNING" || status == "PENDING";
        if (step["type"] == "USER_INPUT")
            readRequest(step);
        else if (step["type"] == "PLANNER_RESPONSE")
            readResponse(step);
        // Comes after the response is read, so the prompt can name the tool of this very step.
        if (Text::containsAny(status.toUpper(), {u"WAIT", u"CONFIRM", u"APPROV"}))
            session.approvalPrompt = "Tool call is waiting for user approval (" + activeTool.value_or("command") + ").";
    }

    void readRequest(const QJsonObject& step) {
        // A request leaves the agent with work to do, whatever the status of the step itself.
        isWorking = true;
        if (const QString request = cleanUserInput(step["content"].toString()); !request.isEmpty()) {
            session.lastUserPrompt = request;
            // A new request answers or replaces the old question; an empty one leaves it standing.
            session.approvalPrompt.reset();
        }
    }

    void readResponse(const QJsonObject& step) {
        // A response without tool calls must not show the tool of an earlier one. With several
        // calls, the last named tool stays.
        activeTool.reset();
        for (const QJsonObject& call : objectsIn(step["tool_calls"])) {
            isWorking = true;
            const QString name = call["name"].toString(call["tool_name"].toString());
            if (!name.isEmpty())
                activeTool = name;
            if (name == "ask_question")
                session.approvalPrompt = "Waiting for your answer to a multiple-choice question in Antigravity.";
            else if (asksForFeedback(call))
                session.approvalPrompt =
                    "Waiting for you to click 'Proceed' / approve an implementation plan artifact.";
        }
        // A response that only calls tools keeps the earlier snippet.
        if (const QString snippet = cleanAssistantSnippet(step["content"].toString()); !snippet.isEmpty())
            session.lastAssistantSnippet = snippet;
    }
};

} // namespace

AntigravitySessionStatus parseTranscriptTail(const QString& path, bool isLiveProcess) {
    const auto lines = tailLines(path);
    if (!lines)
        return {.lastAssistantSnippet = "Session idle."};

    // The number of lines read is a first estimate that the step indexes can raise: 40 lines whose
    // last index is 99 give 100 steps.
    Replay replay{.session = {.stepCount = lines->size()}};
    for (const QByteArray& line : lines->last(std::min(examinedLines, lines->size()))) {
        if (const auto step = Json::parseObject(line))
            replay.read(*step);
    }
    AntigravitySessionStatus session = replay.session;
    // Waiting goes before running and needs no live process. Running does need one, since a
    // transcript can end in a running step after its process is gone.
    if (session.approvalPrompt) {
        session.runState = SessionRunState::needsApproval;
    } else if (isLiveProcess && replay.isWorking) {
        session.runState = SessionRunState::running;
        session.activeToolOrTask = replay.activeTool.value_or("Processing turn");
    }
    return session;
}
