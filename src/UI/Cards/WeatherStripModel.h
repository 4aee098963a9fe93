/*
 * Presents the current weather report as read-only properties that share one change signal.
 * Nothing is cached, so each getter reflects the state at the time of the call.
 */
#pragma once

#include "Tools/Web/WebResults.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppState;

/// The turn's weather, for `NativeWeatherStrip`.
class WeatherStripModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed in by the command bar")
    Q_PROPERTY(bool isPresent READ isPresent NOTIFY changed)
    Q_PROPERTY(QString symbolName READ symbolName NOTIFY changed)
    Q_PROPERTY(QString temperature READ temperature NOTIFY changed)
    Q_PROPERTY(QString locationName READ locationName NOTIFY changed)
    Q_PROPERTY(QString conditionLabel READ conditionLabel NOTIFY changed)
    Q_PROPERTY(QString highAndLow READ highAndLow NOTIFY changed)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY changed)

public:
    explicit WeatherStripModel(const AppState& state);

    bool isPresent() const;
    QString symbolName() const { return report().symbolName; }
    QString temperature() const;
    QString locationName() const { return report().locationName; }
    QString conditionLabel() const { return report().conditionLabel; }
    QString highAndLow() const;
    QString accessibleName() const;

Q_SIGNALS:
    void changed();

private:
    // Gives a default report when there is none, so the getters work at any time and isPresent
    // tells the two cases apart.
    WeatherReport report() const;

    // Held by reference, so the state must outlive this model.
    const AppState& m_state;
};
