/*
 * Describes Gemini's own `generateContent` call: which models to try, how a prompt becomes a
 * request body and where the reply sits in the answer. `NativeApi::ask` calls the two functions
 * set here and does the sending.
 */
#include "Brain/Chat/ChatStreamClient.h"
#include "Brain/Router/NativeApi.h"
#include "Settings/ServiceAddresses.h"

namespace {

// Puts the wanted Gemini model before the two fixed ones. "gemini-argon" gives three names with
// itself first; a Claude slug, which comes in with a Quillo row, leaves the two fixed ones.
QStringList modelsFor(const QString& wanted) {
    QStringList models{"gemini-3.6-flash", "gemini-3.5-flash"};
    if (wanted.startsWith("gemini") && wanted != "gemini-3.8-flash" && !models.contains(wanted))
        models.prepend(wanted);
    return models;
}

// Images go before the text, and a text with images is first reworded by `imageQuestion`.
QJsonArray parts(const QString& text, const QList<ImageAttachment>& images = {}) {
    QJsonArray parts;
    for (const ImageAttachment& image : images) {
        const QJsonObject blob{{"mimeType", image.mimeType}, {"data", QString::fromLatin1(image.data.toBase64())}};
        parts.append(QJsonObject{{"inlineData", blob}});
    }
    parts.append(QJsonObject{{"text", images.isEmpty() ? text : ChatStreamClient::imageQuestion(text)}});
    return parts;
}

QJsonObject body(const NativePrompt& prompt) {
    QJsonArray contents;
    for (const NativeMessage& message : prompt.messages) {
        contents.append(QJsonObject{{"role", message.author == NativeMessage::Author::user ? "user" : "model"},
                                    {"parts", parts(message.text, message.images)}});
    }
    return {{"systemInstruction", QJsonObject{{"parts", parts(prompt.system)}}},
            {"contents", contents},
            {"generationConfig", QJsonObject{{"temperature", 0.6}, {"maxOutputTokens", NativeApi::maxTokens}}}};
}

} // namespace

NativeApi NativeApi::gemini(const ServiceAddresses& addresses, const QString& apiKey, QString model,
                            const QString& project) {
    // The request function keeps a reference to `addresses`, which must outlive the returned
    // value. A missing step on the path to the reply gives an empty string, which `ask` turns into
    // a failure.
    return {
        .models = modelsFor(model.remove("models/")),
        .request =
            [&addresses, headers = ChatStreamClient::googleHeaders(apiKey, project)](const QString& name,
                                                                                     const NativePrompt& prompt) {
                const QString path = "/v1beta/models/" + Url::encoded(name) + ":generateContent";
                return HttpRequest::postJson(addresses.url(Service::gemini, path), body(prompt), headers);
            },
        .replyText =
            [](const QJsonValue& answer) { return answer["candidates"][0]["content"]["parts"][0]["text"].toString(); },
    };
}
