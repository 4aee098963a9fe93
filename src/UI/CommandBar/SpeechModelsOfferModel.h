#pragma once

#include "Onboarding/SpeechModelsSetup.h"

#include <QQmlEngine>

class AppState;
class Defaults;

/// Offers the recognizer's model and the system voice once, in the bar, at the first hold of a user past the first
/// run whose models are missing. It stays while they come, and leaves with the bar or once they are there.
class SpeechModelsOfferModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the command bar")
    Q_PROPERTY(bool isPresent READ isPresent NOTIFY changed)
    Q_PROPERTY(QString labelText READ labelText NOTIFY changed)
    Q_PROPERTY(QString help READ help NOTIFY changed)

public:
    static constexpr auto offeredKey = "velmora.voice.speechModelsOffered";

    SpeechModelsOfferModel(const AppState& state, Defaults& defaults, std::unique_ptr<SpeechModelsSetup> setup,
                           QObject* parent = nullptr);

    bool isPresent() const { return m_isShowing; }
    QString labelText() const;
    QString help() const;

    Q_INVOKABLE void act() { m_setup->act(); }

Q_SIGNALS:
    void changed();

private:
    void update();

    const AppState& m_state;
    Defaults& m_defaults;
    std::unique_ptr<SpeechModelsSetup> m_setup;
    bool m_isShowing = false;
};
