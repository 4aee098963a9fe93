#include "Brain/Chat/ToolRegistry.h"

#include "Support/Json.h"

namespace {

/// Servers send no text at all for a tool that takes no arguments.
std::optional<QJsonObject> parseArguments(const ToolCall& call) {
    return call.arguments.trimmed().isEmpty() ? QJsonObject() : Json::parseObject(call.arguments.toUtf8());
}

} // namespace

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
    return tool ? tool->status(parseArguments(call).value_or(QJsonObject())) : "Working…";
}

QCoro::Task<QString> ToolRegistry::execute(ToolCall call, std::stop_token stop) const {
    const Tool* tool = find(call.name);
    if (!tool)
        co_return failure("Unknown tool " + call.name);
    const auto arguments = parseArguments(call);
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
    return result.contains("\"ok\":false") || result.contains("\"ok\": false");
}

QJsonObject ToolRegistry::schema(const QJsonObject& properties, const QStringList& required) {
    QJsonObject schema{{"type", "object"}, {"properties", properties}};
    if (!required.isEmpty())
        schema["required"] = QJsonArray::fromStringList(required);
    return schema;
}

QJsonObject ToolRegistry::property(const QString& type, const QString& description, QJsonObject more) {
    more["type"] = type;
    more["description"] = description;
    return more;
}
