// A forecast service's answer.

#include "FuzzInput.h"
#include "Tools/Web/WeatherForecast.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QJsonDocument answer = QJsonDocument::fromJson(FuzzInput(data, size).bytes.toByteArray());
    (void)WeatherForecast::parse(answer.isArray() ? QJsonValue(answer.array()) : QJsonValue(answer.object()), "Here");
    return 0;
}
