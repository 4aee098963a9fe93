#pragma once

#include "Brain/Local/SpeechModels.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

/// A line of the voice page for a speech model: who hears or speaks now, and getting the model.
class SpeechModelRow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the voice page")

    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QString tone READ tone NOTIFY changed)
    /// "Get (0.3 GB)", "Get again" for a broken model, "Cancel", or empty when there is nothing to do.
    Q_PROPERTY(QString actionTitle READ actionTitle NOTIFY changed)

public:
    using Describe = std::function<SpeechModelStatus()>;

    SpeechModelRow(SpeechModelStore& store, SpeechModelSpec spec, Describe describe, QObject* parent = nullptr);

    /// Whisper's line; the engine is looked for once.
    static std::unique_ptr<SpeechModelRow> recognizer(SpeechModelStore& store, const ServiceAddresses& addresses);
    /// The Piper voice's line.
    static std::unique_ptr<SpeechModelRow> voice(SpeechModelStore& store);

    QString description() const { return m_describe().description; }
    QString tone() const { return m_describe().tone; }
    QString actionTitle() const;

    /// Downloads the model, or cancels its download.
    Q_INVOKABLE void act();

Q_SIGNALS:
    void changed();

private:
    SpeechModelStore& m_store;
    SpeechModelSpec m_spec;
    Describe m_describe;
};
