#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

struct WeatherReport {
    QString locationName;
    int temperatureFahrenheit = 0;
    int highFahrenheit = 0;
    int lowFahrenheit = 0;
    QString conditionLabel;
    QString symbolName;

    bool operator==(const WeatherReport&) const = default;
};

struct SourceCitation {
    QString title;
    QString domain;
    QUrl url;
    QString snippet;

    /// The address, as it is sent.
    QString id() const { return url.toString(QUrl::FullyEncoded); }

    bool operator==(const SourceCitation&) const = default;
};

struct GroundingPackage {
    std::optional<WeatherReport> weather;
    QList<SourceCitation> citations;
    QString promptBlock; ///< The facts for the brain; empty when nothing was found.

    bool operator==(const GroundingPackage&) const = default;
};
