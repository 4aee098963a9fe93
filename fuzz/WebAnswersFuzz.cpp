// What the web services answer: a forecast, instant answers, a search results page. The first byte chooses which.

#include "FuzzInput.h"
#include "Tools/Web/WeatherForecast.h"
#include "Tools/Web/WebSources.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>

namespace {

QJsonValue json(QByteArrayView bytes) {
    const QJsonDocument answer = QJsonDocument::fromJson(bytes.toByteArray());
    return answer.isArray() ? QJsonValue(answer.array()) : QJsonValue(answer.object());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzInput input(data, size);
    if (input.bytes.isEmpty())
        return 0;
    const QByteArrayView answer = input.bytes.sliced(1);
    QList<SourceCitation> citations;
    switch (uint8_t(input.bytes[0]) % 3) {
    case 0: (void)WeatherForecast::parse(json(answer), "Here"); break;
    case 1: citations = WebSources::readInstantAnswers(json(answer), "query"); break;
    default: citations = WebSources::readResultsPage(answer.toByteArray()); break;
    }
    // Only web pages may be offered as sources.
    for (const SourceCitation& citation : citations) {
        if (citation.url.scheme() != "http" && citation.url.scheme() != "https")
            std::abort();
    }
    return 0;
}
