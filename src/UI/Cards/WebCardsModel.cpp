/*
 * Formats the weather report and the citations in AppState for display, and opens a citation's
 * page through the workspace. Both are read from the state on each call, and each has its own
 * change signal.
 */
#include "UI/Cards/WebCardsModel.h"

#include "Pipeline/AppState.h"
#include "Platform/Workspace/Workspace.h"
#include "Support/Url.h"

WebCardsModel::WebCardsModel(const AppState& state, Workspace& workspace) : m_state(state), m_workspace(workspace) {
    connect(&state, &AppState::weatherReportChanged, this, &WebCardsModel::weatherChanged);
    connect(&state, &AppState::citationsChanged, this, &WebCardsModel::citationsChanged);
}

bool WebCardsModel::hasWeather() const {
    return m_state.weatherReport().has_value();
}

QString WebCardsModel::temperature() const {
    return QString("%1°").arg(report().temperatureFahrenheit);
}

QString WebCardsModel::highAndLow() const {
    // The first arg fills the lower number, so a high of 71 and a low of 55 give "H:71°  L:55°".
    return QString("H:%1°  L:%2°").arg(report().highFahrenheit).arg(report().lowFahrenheit);
}

QString WebCardsModel::spokenWeather() const {
    const auto weather = report();
    return QString("Weather in %1: %2 degrees, %3, high %4, low %5")
        .arg(weather.locationName, QString::number(weather.temperatureFahrenheit), weather.conditionLabel,
             QString::number(weather.highFahrenheit), QString::number(weather.lowFahrenheit));
}

bool WebCardsModel::hasCitations() const {
    return !m_state.citations().isEmpty();
}

QVariantList WebCardsModel::citations() const {
    QVariantList pills;
    for (const auto& citation : m_state.citations())
        pills.append(QVariantMap{{"domain", citation.domain}, {"help", citation.title + " — " + citation.id()}});
    return pills;
}

void WebCardsModel::openCitation(int index) {
    // An index out of range yields a default citation instead of failing. Other kinds of URL than
    // web ones are ignored.
    if (const QUrl url = m_state.citations().value(index).url; Url::isWeb(url))
        m_workspace.open(url);
}

WeatherReport WebCardsModel::report() const {
    return m_state.weatherReport().value_or(WeatherReport());
}
