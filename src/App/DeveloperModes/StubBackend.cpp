/*
 * Answers each request from memory: it counts the call and notes the body's keys before it looks
 * at `status`, so a request that then fails as offline is recorded too.
 */
#include "App/DeveloperModes/StubBackend.h"

QCoro::Task<Result<HttpStream>> StubBackend::open(HttpRequest request, std::stop_token) {
    ++requestCount;
    const QJsonDocument body = QJsonDocument::fromJson(request.body);
    if (body.isObject()) {
        const QStringList keys = body.object().keys();
        lastBodyKeys = QSet<QString>(keys.begin(), keys.end());
    }
    if (status < 0)
        co_return fail(Failure{Failure::Kind::offline, "The Internet connection appears to be offline."});
    co_return HttpStream{.head = {.status = status}, .body = Stream<QByteArray>::of({})};
}
