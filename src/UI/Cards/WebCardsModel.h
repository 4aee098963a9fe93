/*
 * Brings weather and citations together in one QML-facing model that keeps no data of its own. The
 * getters read the state directly, and opening a citation is the one action, which goes to the
 * workspace.
 */
#pragma once

#include "Tools/Web/WebResults.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppState;
class Workspace;

/// The turn's weather and sources, for `NativeWeatherStrip` and `CitationPillsRow`.
class WebCardsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed in by the command bar")
    Q_PROPERTY(bool hasWeather READ hasWeather NOTIFY weatherChanged)
    Q_PROPERTY(QString symbolName READ symbolName NOTIFY weatherChanged)
    Q_PROPERTY(QString temperature READ temperature NOTIFY weatherChanged)
    Q_PROPERTY(QString locationName READ locationName NOTIFY weatherChanged)
    Q_PROPERTY(QString conditionLabel READ conditionLabel NOTIFY weatherChanged)
    Q_PROPERTY(QString highAndLow READ highAndLow NOTIFY weatherChanged)
    Q_PROPERTY(QString spokenWeather READ spokenWeather NOTIFY weatherChanged)
    Q_PROPERTY(bool hasCitations READ hasCitations NOTIFY citationsChanged)
    Q_PROPERTY(QVariantList citations READ citations NOTIFY citationsChanged)

public:
    WebCardsModel(const AppState& state, Workspace& workspace);

    bool hasWeather() const;
    QString symbolName() const { return report().symbolName; }
    QString temperature() const;
    QString locationName() const { return report().locationName; }
    QString conditionLabel() const { return report().conditionLabel; }
    QString highAndLow() const;
    QString spokenWeather() const;

    bool hasCitations() const;
    /// `{domain, help}` for each pill.
    QVariantList citations() const;
    /// Opens the source in the browser, if it is a web page.
    Q_INVOKABLE void openCitation(int index);

Q_SIGNALS:
    // Each signal passes on the one from the state, so new citations do not make the weather
    // properties be read again.
    void weatherChanged();
    void citationsChanged();

private:
    // Falls back to a default report, so the weather getters can be called without weather. Use
    // hasWeather to tell whether the values mean anything.
    WeatherReport report() const;

    // Both references are kept for the model's whole life, so what they refer to must outlive it.
    const AppState& m_state;
    Workspace& m_workspace;
};
