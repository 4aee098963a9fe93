#pragma once

#include "Tools/Web/WebResults.h"
#include "Tools/Web/WebSession.h"

namespace WeatherForecast {

struct Condition {
    QString label;
    QString symbol;
};

/// The words and the symbol for a WMO weather interpretation code.
Condition mapWMO(int code, bool isDay);

/// The report in an answer of Open-Meteo; nothing when it lacks the temperature, the weather code or the day.
std::optional<WeatherReport> parse(const QJsonValue& answer, const QString& locationName);

/// The weather at the place that the prompt names, or where this computer is.
QCoro::Task<std::optional<WeatherReport>> fetchWeather(WebSession session, QString prompt);

} // namespace WeatherForecast
