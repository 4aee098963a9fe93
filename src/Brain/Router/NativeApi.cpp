#include "Brain/Router/NativeApi.h"

#include "Brain/Chat/ChatEventParser.h"
#include "Core/BrainTypes.h"
#include "Support/Json.h"

QCoro::Task<Result<QString>> NativeApi::ask(HttpClient& http, QString model, NativePrompt prompt,
                                            std::stop_token stop) const {
    HttpRequest post = request(model, prompt);
    post.idleTimeout = std::chrono::seconds(6);
    const auto response = co_await http.send(std::move(post), stop);
    if (!response)
        co_return fail(response.error());
    if (!response->isSuccess())
        co_return fail(brainHttpError(response->status));
    const QString reply = replyText(Json::parse(response->body).value_or(QJsonValue())).trimmed();
    if (reply.isEmpty())
        co_return fail(BrainError::emptyAnswer());
    co_return reply;
}
