#pragma once

#include "Support/Json.h"
#include "TestSupport/StandInServer.h"

/// Answers for a StandInServer that plays a brain:
///
///     server.onEach(BrainStandIn::chatPath, {BrainStandIn::toolCall("system_info"), BrainStandIn::chat({"Hi", "!"})});
///     server.on(BrainStandIn::geminiPath, BrainStandIn::gemini("Hello"));
namespace BrainStandIn {

inline const QString chatPath = "/v1/chat/completions";
inline const QString geminiPath = "/v1beta/models/";
inline const QString geminiChatPath = "/v1beta/openai/chat/completions";
inline const QString anthropicPath = "/v1/messages";

/// Keys in each vendor's form.
inline const QString googleKey = "AIza-test";
inline const QString anthropicKey = "sk-ant-test";

/// The payload of one event of an OpenAI-compatible stream.
inline QByteArray delta(const QJsonObject& delta) {
    return Json::compact(QJsonObject{{"choices", QJsonArray{QJsonObject{{"index", 0}, {"delta", delta}}}}});
}

/// An OpenAI-compatible answer, one event for each token. One that stalls or is cut off has no end marker.
inline StandInReply chat(const QStringList& tokens, StandInReply::Ending ending = StandInReply::Ending::complete) {
    QByteArrayList payloads;
    for (const QString& token : tokens)
        payloads.append(delta({{"content", token}}));
    if (ending == StandInReply::Ending::complete)
        payloads.append("[DONE]");
    auto reply = StandInReply::events(payloads);
    reply.ending = ending;
    return reply;
}

/// An OpenAI-compatible answer that calls tools natively: pairs of name and arguments.
inline StandInReply toolCalls(const QList<std::pair<QString, QJsonObject>>& calls) {
    QByteArrayList payloads;
    for (const auto& [name, arguments] : calls) {
        const QJsonObject function{{"name", name}, {"arguments", QString::fromUtf8(Json::compact(arguments))}};
        const QJsonObject call{{"index", payloads.size()}, {"id", "id_" + name}, {"function", function}};
        payloads.append(delta({{"tool_calls", QJsonArray{call}}}));
    }
    return StandInReply::events(payloads << "[DONE]");
}

inline StandInReply toolCall(const QString& name, const QJsonObject& arguments = {}) {
    return toolCalls({{name, arguments}});
}

/// The text with which a local, Gemini or Anthropic model calls a tool.
inline QString taggedCall(const QString& name, const QJsonObject& arguments = {}) {
    return "<tool_call>" + QString::fromUtf8(Json::compact(QJsonObject{{"name", name}, {"arguments", arguments}})) +
           "</tool_call>";
}

inline StandInReply gemini(const QString& text) {
    const QJsonObject content{{"role", "model"}, {"parts", QJsonArray{QJsonObject{{"text", text}}}}};
    return StandInReply::json(QJsonObject{{"candidates", QJsonArray{QJsonObject{{"content", content}}}}});
}

inline StandInReply anthropic(const QString& text) {
    return StandInReply::json(QJsonObject{{"content", QJsonArray{QJsonObject{{"type", "text"}, {"text", text}}}}});
}

} // namespace BrainStandIn
