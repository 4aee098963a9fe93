/*
 * Formats the weather report in AppState as text, reading it afresh on each call instead of
 * keeping a copy.
 */
#include "UI/Cards/WeatherStripModel.h"

#include "Pipeline/AppState.h"

WeatherStripModel::WeatherStripModel(const AppState& state) : m_state(state) {
    connect(&state, &AppState::weatherReportChanged, this, &WeatherStripModel::changed);
}

bool WeatherStripModel::isPresent() const {
    return m_state.weatherReport().has_value();
}

QString WeatherStripModel::temperature() const {
    return QString("%1°").arg(report().temperatureFahrenheit);
}

QString WeatherStripModel::highAndLow() const {
    return QString("H:%1°  L:%2°").arg(report().highFahrenheit).arg(report().lowFahrenheit);
}

QString WeatherStripModel::accessibleName() const {
    const auto weather = report();
    // One arg call fills all the places in a single pass, so a percent sign in the location's name
    // is not taken for another place.
    return QString("Weather in %1: %2 degrees, %3, high %4, low %5")
        .arg(weather.locationName, QString::number(weather.temperatureFahrenheit), weather.conditionLabel,
             QString::number(weather.highFahrenheit), QString::number(weather.lowFahrenheit));
}

WeatherReport WeatherStripModel::report() const {
    return m_state.weatherReport().value_or(WeatherReport());
}
