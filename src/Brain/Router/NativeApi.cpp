/*
 * Sends one prompt to one model of a vendor's own API and turns every way it can go wrong into a
 * failure.
 */
#include "Brain/Router/NativeApi.h"

#include "Brain/Chat/ChatEventParser.h"
#include "Brain/Chat/PaceWatch.h"
#include "Core/BrainTypes.h"
#include "Support/Json.h"

QCoro::Task<Result<QString>> NativeApi::ask(HttpClient& http, QString model, NativePrompt prompt,
                                            BrainPatience patience, std::stop_token stop) const {
    HttpRequest post = request(model, prompt);
    // The answer comes whole, so its first word is all of it: a vendor may be silent until then.
    post.idleTimeout = patience.firstWord;
    PaceWatch pace(patience, std::move(stop));
    const auto response = co_await http.send(std::move(post), pace.token());
    // Checked before the response, so that a request given up for slowness is reported as such and
    // not as a failed send.
    if (pace.isTooSlow())
        co_return fail(BrainError::tooSlow());
    if (!response)
        co_return fail(response.error());
    if (!response->isSuccess())
        co_return fail(brainHttpError(response->status));
    // A body that isn't JSON becomes null, from which Gemini's `replyText` reads an empty string.
    const QString reply = replyText(Json::parse(response->body).value_or(QJsonValue())).trimmed();
    if (reply.isEmpty())
        co_return fail(BrainError::emptyAnswer());
    co_return reply;
}
