/*
 * Describes Anthropic's messages endpoint as a NativeApi: a way to build requests and a way to
 * read replies. The factory fixes the address and headers once, and each request then turns its
 * prompt into JSON through `body` and `content`. `firstText` later picks the answer out of the
 * parsed response.
 */
#include "Brain/Chat/ChatStreamClient.h"
#include "Brain/Router/NativeApi.h"
#include "Settings/ServiceAddresses.h"

namespace {

QJsonValue content(const NativeMessage& message) {
    // Without images the content is a bare string; with them it must be an array of typed blocks,
    // pictures first and the question last.
    if (message.images.isEmpty())
        return message.text;
    QJsonArray blocks;
    for (const ImageAttachment& image : message.images) {
        const QJsonObject source{
            {"type", "base64"}, {"media_type", image.mimeType}, {"data", QString::fromLatin1(image.data.toBase64())}};
        blocks.append(QJsonObject{{"type", "image"}, {"source", source}});
    }
    blocks.append(QJsonObject{{"type", "text"}, {"text", ChatStreamClient::imageQuestion(message.text)}});
    return blocks;
}

QJsonObject body(const QString& model, const NativePrompt& prompt) {
    QJsonArray messages;
    for (const NativeMessage& message : prompt.messages) {
        messages.append(QJsonObject{{"role", message.author == NativeMessage::Author::user ? "user" : "assistant"},
                                    {"content", content(message)}});
    }
    // The system prompt travels as a field of its own, because `messages` holds only user and
    // assistant turns.
    return {{"model", model}, {"max_tokens", NativeApi::maxTokens}, {"system", prompt.system}, {"messages", messages}};
}

// Skips blocks of other types. A missing or misshapen `content` reads as an empty array and so
// gives an empty string.
QString firstText(const QJsonValue& answer) {
    for (const QJsonValue block : answer["content"].toArray()) {
        if (block["type"] == "text")
            return block["text"].toString();
    }
    return {};
}

} // namespace

NativeApi NativeApi::anthropic(const ServiceAddresses& addresses, const QString& apiKey) {
    const QUrl url = addresses.url(Service::anthropic, "/v1/messages");
    // The key is copied here, so a changed key needs a new NativeApi.
    const HttpHeaders headers{{"x-api-key", apiKey.toUtf8()}, {"anthropic-version", "2023-06-01"}};
    return {
        .models = {"claude-haiku-4-5-20251001"},
        .request =
            [url, headers](const QString& model, const NativePrompt& prompt) {
                return HttpRequest::postJson(url, body(model, prompt), headers);
            },
        .replyText = firstText,
    };
}
