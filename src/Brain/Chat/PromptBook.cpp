/*
 * Composes the system prompt, decides from the user's words whether tools or machine facts are
 * called for, and translates tool calls to and from tagged text. The tool section is written by
 * one method and cut out by another, so both rely on the same headings and on the tool list being
 * a single line. A call that is parsed here carries its arguments as compact JSON text, which the
 * tagged form later inserts unquoted.
 */
#include "Brain/Chat/PromptBook.h"

#include "Brain/Chat/PromptTexts.h"
#include "Brain/Chat/ToolRegistry.h"
#include "Brain/Chat/ToolTagFilter.h"
#include "Platform/Machine/Machine.h"
#include "Support/Json.h"
#include "Support/Text.h"

#include <QDate>
#include <QLocale>

QString PromptBook::system(AssistantMode mode, bool toolsOffered, bool speakReplies, const QString& secondBrainContext,
                           QDate date) const {
    const QString today = QLocale().toString(date, "dddd, MMMM d, yyyy");
    // What stays the same from turn to turn comes first, so that a server's prompt cache keeps all of it.
    const QString desktop = m_host.desktop.isEmpty() ? PromptTexts::unnamedDesktop : m_host.desktop;
    // Passing both values in one call replaces the markers in a single pass, so a "%2" inside the
    // desktop's name would not be taken for a marker.
    const QString introduction = QString(PromptTexts::introduction).arg(desktop, m_host.system);
    QString prompt = introduction + today + PromptTexts::capabilityRule +
                     (speakReplies ? PromptTexts::spokenStyle : PromptTexts::writtenStyle) + "\n\n" +
                     PromptTexts::persona(mode);
    if (toolsOffered)
        prompt += toolSection();
    if (!secondBrainContext.isEmpty())
        prompt += "\n\n" + secondBrainContext;
    return prompt;
}

const PromptBook::Host& PromptBook::Host::current() {
    static const Host host{.desktop = Machine::desktopName(), .system = Machine::systemName()};
    return host;
}

QString PromptBook::toolSection() const {
    QJsonArray tools;
    // Only the inner "function" object is listed; the "type" wrapper around it serves the servers'
    // own tool protocol.
    for (const QJsonValue schema : m_tools.schemas())
        tools.append(schema["function"]);
    // Compact JSON escapes line breaks inside strings, so the list stays on one line and the next
    // newline marks its end for `withoutToolSection`.
    return QString(PromptTexts::toolHeading) + PromptTexts::toolInstructions + PromptTexts::toolListHeading +
           QString::fromUtf8(Json::compact(tools, Json::Slashes::escaped));
}

QString PromptBook::withoutToolSection(const QString& systemPrompt) {
    const qsizetype start = systemPrompt.indexOf(PromptTexts::toolHeading);
    if (start < 0)
        return systemPrompt;
    // The section ends with the one line of the tools' JSON; what follows it stays.
    const QString listHeading = PromptTexts::toolListHeading;
    const qsizetype list = systemPrompt.indexOf(listHeading, start);
    // The search starts after the list heading, as that heading ends with a newline itself. The
    // newline found is kept, so a context that follows still has its blank line before it; without
    // one, the section runs to the end and all of it is cut.
    const qsizetype end = list < 0 ? -1 : systemPrompt.indexOf('\n', list + listHeading.size());
    return systemPrompt.left(start) + (end < 0 ? QString() : systemPrompt.mid(end));
}

bool PromptBook::shouldOfferTools(const QString& prompt, AssistantMode mode, bool hasImages) {
    static const auto actionPattern = Text::pattern(PromptTexts::actionPattern);
    // These markers head the blocks of routes that have already dealt with the request, so
    // offering tools as well could do the work twice.
    const bool hasActed =
        Text::containsAny(prompt, {u"[Mac App Automation Result", u"[Quillo Laptop Navigator Telemetry"});
    if (mode == AssistantMode::debater || hasImages || hasActed)
        return false;
    // File search gets the tools whatever the wording; the other modes left here need a word of
    // the action pattern.
    return mode == AssistantMode::fileSearcher || prompt.contains(actionPattern);
}

// There are two ways to qualify: a fact, an owner's word and a question together, or the user's
// own machine with a word about its state. "Is my laptop fast enough?" passes by the second way,
// through "my laptop" and "fast". "Is my laptop better than yours?" fails, as "better" rules it
// out before either test.
bool PromptBook::asksForMachineFacts(const QString& ownWords) {
    static const auto fact = Text::pattern(PromptTexts::machineFact);
    static const auto asked = Text::pattern(PromptTexts::askedAfter);
    static const auto owners = Text::pattern(PromptTexts::ownersWord);
    static const auto machine = Text::pattern(PromptTexts::ownMachine);
    static const auto state = Text::pattern(PromptTexts::machineState);
    static const auto others = Text::pattern(PromptTexts::otherMachines);
    if (ownWords.contains(others))
        return false;
    const bool namesFact = ownWords.contains(fact) && ownWords.contains(owners) && ownWords.contains(asked);
    return namesFact || (ownWords.contains(machine) && ownWords.contains(state));
}

std::optional<ToolCall> PromptBook::parseToolCall(const QString& text) const {
    // Without a closing tag the index is -1, and `left(-1)` keeps the whole text.
    const QString call = text.left(text.indexOf(ToolTagFilter::closingTag));
    const qsizetype first = call.indexOf('{');
    const qsizetype last = call.lastIndexOf('}');
    if (first < 0)
        return std::nullopt;
    // A call cut short has no closing brace, which is enough for a tool without arguments.
    const QString written = call.sliced(first, last > first ? last - first + 1 : call.size() - first);
    auto object = Json::parseObject(written.toUtf8());
    // Strict JSON is tried first, so that quotes are rewritten only in text that does not parse as
    // it stands.
    if (!object)
        object = Json::parseObject(ToolTagFilter::doubleQuoted(written).toUtf8());
    const QString name = object ? (*object)["name"].toString() : ToolTagFilter::calledName(written);
    const ToolRegistry::Tool* tool = m_tools.find(name);
    // When no JSON could be read, only the name is known, which is enough only for a tool that
    // takes no arguments.
    if (!tool || (!object && tool->takesArguments()))
        return std::nullopt;
    // Some models write "parameters" for "arguments"; it is read only where "arguments" is absent.
    const QJsonValue arguments =
        object ? (*object)[object->contains("arguments") ? "arguments" : "parameters"] : QJsonValue();
    // Arguments that are missing, or a plain string or number, become "{}".
    const bool isDocument = arguments.isObject() || arguments.isArray();
    return ToolCall{ToolCall::makeID(), name,
                    isDocument ? QString::fromUtf8(Json::compact(arguments, Json::Slashes::escaped)) : "{}"};
}

QString PromptBook::taggedCall(const ToolCall& call) {
    return "<tool_call>{\"name\": \"" + call.name + "\", \"arguments\": " + call.arguments + "}</tool_call>";
}

QString PromptBook::taggedResult(const ToolCall& call, const QString& result) {
    return "<tool_result name=\"" + call.name + "\">" + result + "</tool_result>\n" + PromptTexts::afterToolResult;
}
