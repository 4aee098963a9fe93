/*
 * Turns a chat request into an HTTP POST and its event stream into `ChatChunk`s. `stream` builds
 * the URL, headers and JSON body, opens a writer and its stream, and starts `produce`, which runs
 * on after `stream` has returned. `readAnswer` moves the bytes through the parser into the writer
 * while a `PaceWatch` bounds the waiting, and `produce` closes the writer with its result. The
 * static helpers build the message objects that callers put into `ChatRequest::messages`.
 */
#include "Brain/Chat/ChatStreamClient.h"

#include "Brain/Chat/ChatEventParser.h"
#include "Brain/Chat/PaceWatch.h"
#include "Core/BrainTypes.h"
#include "Settings/AppSettings.h"
#include "Support/Url.h"

namespace {

// The trailing slash is dropped before the test, so a base path of `/v1/` counts as versioned and
// gains only `/chat/completions`, while an empty path gains `/v1/chat/completions`.
QUrl completionsUrl(const QUrl& base) {
    const QString path = base.adjusted(QUrl::StripTrailingSlash).path();
    const bool hasVersion = path.endsWith("/v1beta/openai") || path.endsWith("/v1");
    return Url::appending(base, hasVersion ? "/chat/completions" : "/v1/chat/completions");
}

HttpHeaders headers(const ChatEndpoint& endpoint) {
    HttpHeaders headers{{"Accept", "text/event-stream"}};
    // Without a key the Google headers are left out too, even for a Google host.
    if (endpoint.apiKey.isEmpty())
        return headers;
    headers.append({"Authorization", "Bearer " + endpoint.apiKey.toUtf8()});
    // The leading dot asks for a subdomain: a host that merely ends in the same letters does not
    // match. The Google headers go beside the bearer token, not in its place.
    if (AppSettings::isGoogleKey(endpoint.apiKey) || endpoint.baseURL.host().endsWith(".googleapis.com"))
        headers += ChatStreamClient::googleHeaders(endpoint.apiKey, endpoint.googleProject);
    return headers;
}

QJsonObject body(const QString& model, const ChatRequest& request) {
    QJsonObject body{{"model", model},
                     {"messages", request.messages},
                     {"stream", true},
                     {"temperature", request.temperature},
                     {"max_tokens", request.maxTokens}};
    if (!request.stop.isEmpty())
        body["stop"] = QJsonArray::fromStringList(request.stop);
    if (!request.tools.isEmpty()) {
        body["tools"] = request.tools;
        body["tool_choice"] = "auto";
    }
    // These go in last, so an option named like a field above, such as `temperature`, replaces it.
    for (auto option = request.serverOptions.begin(); option != request.serverOptions.end(); ++option)
        body[option.key()] = option.value();
    return body;
}

QCoro::Task<Result<>> readAnswer(HttpClient* http, HttpRequest request, BrainPatience patience,
                                 StreamWriter<ChatChunk> writer) {
    PaceWatch pace(patience, writer.stopToken());
    const auto stop = pace.token();
    auto answer = co_await http->open(std::move(request), stop);
    // Asked before the answer's own error, so that a request ended for its slowness is reported as
    // too slow and not as whatever `open` made of the stop.
    if (pace.isTooSlow())
        co_return fail(BrainError::tooSlow());
    if (!answer)
        co_return fail(answer.error());
    if (!answer->head.isSuccess())
        co_return fail(brainHttpError(answer->head.status));

    ChatEventParser parser([&writer](ChatChunk chunk) { writer.push(std::move(chunk)); });
    // The loop ends when `next` yields nothing, which may be the end of the body, a failure or a
    // stop; the checks after it tell these apart.
    while (const auto bytes = co_await answer->body.next(stop)) {
        if (const auto fed = parser.feed(*bytes); !fed)
            co_return fed;
        // Returns without waiting for the server to close the connection.
        if (parser.isDone())
            co_return parser.finish();
        if (parser.isReading() && parser.wordsLength() == 0)
            pace.reading();
        pace.carried(parser.wordsLength());
    }
    if (pace.isTooSlow())
        co_return fail(BrainError::tooSlow());
    if (const auto failure = answer->body.failure())
        co_return fail(*failure);
    co_return parser.finish();
}

// Takes its arguments by value because it outlives the call that starts it; only `http` is
// borrowed and must last until the answer ends. Each result of `readAnswer` leads to one `finish`
// or one `fail`, so the reader is not left waiting.
QCoro::Task<> produce(HttpClient* http, HttpRequest request, BrainPatience patience, StreamWriter<ChatChunk> writer) {
    if (const auto read = co_await readAnswer(http, std::move(request), patience, writer))
        writer.finish();
    else
        writer.fail(read.error());
}

} // namespace

Stream<ChatChunk> ChatStreamClient::stream(const ChatEndpoint& endpoint, const ChatRequest& request) const {
    auto post =
        HttpRequest::postJson(completionsUrl(endpoint.baseURL), body(endpoint.model, request), headers(endpoint));
    // The pace of the answer bounds the wait; silence alone is not a reason to stop before that.
    post.idleTimeout = endpoint.patience.firstWord + endpoint.patience.window;
    auto [writer, chunks] = Stream<ChatChunk>::open();
    produce(&m_http, std::move(post), endpoint.patience, writer);
    return std::move(chunks);
}

QJsonObject ChatStreamClient::message(const QString& role, const QString& content) {
    return {{"role", role}, {"content", content}};
}

QJsonObject ChatStreamClient::user(const QString& text, const QList<ImageAttachment>& images) {
    if (images.isEmpty())
        return message("user", text);
    // With images the content is an array of parts instead of a plain string: the pictures first,
    // then the text.
    QJsonArray parts;
    for (const ImageAttachment& image : images) {
        const QString url = "data:" + image.mimeType + ";base64," + QString::fromLatin1(image.data.toBase64());
        parts.append(QJsonObject{{"type", "image_url"}, {"image_url", QJsonObject{{"url", url}}}});
    }
    parts.append(QJsonObject{{"type", "text"}, {"text", imageQuestion(text)}});
    return {{"role", "user"}, {"content", parts}};
}

// The arguments stay a string of JSON, as the protocol wants, and are not parsed here. Each id has
// to return as the `tool_call_id` of the message that carries that call's result.
QJsonObject ChatStreamClient::assistantToolCalls(const QList<ToolCall>& calls) {
    QJsonArray entries;
    for (const ToolCall& call : calls) {
        entries.append(QJsonObject{{"id", call.id},
                                   {"type", "function"},
                                   {"function", QJsonObject{{"name", call.name}, {"arguments", call.arguments}}}});
    }
    return {{"role", "assistant"}, {"content", ""}, {"tool_calls", entries}};
}

QString ChatStreamClient::imageQuestion(const QString& text) {
    return text.isEmpty() ? "What's in this image?" : text;
}

HttpHeaders ChatStreamClient::googleHeaders(const QString& apiKey, const QString& project) {
    HttpHeaders headers{{"x-goog-api-key", apiKey.toUtf8()}};
    if (!project.isEmpty())
        headers.append({"x-goog-user-project", project.toUtf8()});
    return headers;
}
