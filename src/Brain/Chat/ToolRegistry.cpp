/*
 * Looks up tools by name, runs them, and words their results for the user. A call's arguments
 * arrive as text and are parsed leniently or strictly depending on whether the tool takes any.
 * Problems with the name or the arguments come back as JSON with "ok" false, just as a tool
 * reports its own failure, so one check serves for both. Outcomes are single sentences, which are
 * then merged into one reply.
 */
#include "Brain/Chat/ToolRegistry.h"

#include "Support/Json.h"

namespace {

// `outcome` writes this prefix and `summarized` recognizes it, so both must use the same constant.
constexpr QStringView executed = u"Done! Executed ";

/// Servers send no text at all for a tool that takes no arguments, and small models what they like.
std::optional<QJsonObject> parseArguments(const ToolRegistry::Tool& tool, const ToolCall& call) {
    auto arguments = call.arguments.trimmed().isEmpty() ? QJsonObject() : Json::parseObject(call.arguments.toUtf8());
    // Nothing is returned only when the text is malformed and the tool needs arguments. The text
    // "none" becomes an empty object for `system_info`, but fails for `open_url`.
    return arguments || tool.takesArguments() ? arguments : QJsonObject();
}

} // namespace

// The name must match exactly, case included. The pointer leads into the registry's own list and
// is null for an unknown name.
const ToolRegistry::Tool* ToolRegistry::find(const QString& name) const {
    const auto tool = std::ranges::find(m_tools, name, &Tool::name);
    return tool == m_tools.end() ? nullptr : &*tool;
}

QJsonArray ToolRegistry::schemas() const {
    QJsonArray schemas;
    for (const Tool& tool : m_tools) {
        const QJsonObject function{
            {"name", tool.name}, {"description", tool.description}, {"parameters", tool.parameters}};
        schemas.append(QJsonObject{{"type", "function"}, {"function", function}});
    }
    return schemas;
}

QString ToolRegistry::status(const ToolCall& call) const {
    const Tool* tool = find(call.name);
    // A status is only for show, so arguments that cannot be read count as empty here, while
    // `execute` refuses them.
    return tool ? tool->status(parseArguments(*tool, call).value_or(QJsonObject())) : "Working…";
}

QCoro::Task<QString> ToolRegistry::execute(ToolCall call, std::stop_token stop) const {
    const Tool* tool = find(call.name);
    if (!tool)
        co_return failure("Unknown tool " + call.name);
    const auto arguments = parseArguments(*tool, call);
    if (!arguments)
        co_return failure("The arguments for " + call.name + " are not a JSON object");
    co_return co_await tool->run(*arguments, stop);
}

QString ToolRegistry::json(const QJsonObject& result) {
    return QString::fromUtf8(Json::compact(result, Json::Slashes::escaped));
}

QString ToolRegistry::failure(const QString& error) {
    return json({{"ok", false}, {"error", error}});
}

bool ToolRegistry::reportsFailure(const QString& result) {
    // The text is searched with and without the space, as not every result need come from the
    // compact writer. A result with no "ok" field, such as the clock's, counts as a success.
    return result.contains("\"ok\":false") || result.contains("\"ok\": false");
}

QString ToolRegistry::outcome(const ToolCall& call, const QString& result) const {
    const QJsonObject read = Json::parseObject(result.toUtf8()).value_or(QJsonObject());
    if (!reportsFailure(result)) {
        const Tool* tool = find(call.name);
        const QString described = tool && tool->describe ? tool->describe(read) : QString();
        // A tool without a description of its own, or one whose description comes out empty, gets
        // the general sentence.
        return described.isEmpty() ? executed.toString() + call.name + "." : described;
    }
    const QJsonObject& failure = read;
    // "message" stands in when "error" is missing or not a string; an "error" that is blank leads
    // to the general sentence below.
    const QString reason = failure["error"].toString(failure["message"].toString()).trimmed();
    return reason.isEmpty() ? "I couldn't run " + call.name + "." : reason;
}

QString ToolRegistry::summarized(const QStringList& outcomes) {
    QStringList distinct;
    for (const QString& outcome : outcomes) {
        if (!distinct.contains(outcome))
            distinct.append(outcome);
    }
    for (QString& outcome : distinct) {
        // Counting uses the untouched input, as the distinct list is being rewritten. Two runs of
        // `open_url` give "Done! Executed open_url." twice; the full stop is chopped off and the
        // result reads "Done! Executed open_url 2 times." Other repeated sentences, such as a
        // description or an error, are said once without a count.
        const auto times = outcomes.count(outcome);
        if (times > 1 && outcome.startsWith(executed))
            outcome = QString("%1 %2 times.").arg(outcome.chopped(1)).arg(times);
    }
    return distinct.join(' ');
}

QJsonObject ToolRegistry::schema(const QJsonObject& properties, const QStringList& required) {
    QJsonObject schema{{"type", "object"}, {"properties", properties}};
    // "required" is left out when nothing is required, so a tool without arguments gets just an
    // empty "properties".
    if (!required.isEmpty())
        schema["required"] = QJsonArray::fromStringList(required);
    return schema;
}

QJsonObject ToolRegistry::property(const QString& type, const QString& description, QJsonObject more) {
    // Set after `more` is taken over, so the type and description win over the same keys in it.
    more["type"] = type;
    more["description"] = description;
    return more;
}
