#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class ServiceAddresses;
class SpeechModelStore;

/// The recognizer's line of the voice page: who writes the final transcripts, and getting Whisper's model.
class RecognizerStatusModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the voice page")

    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(QString tone READ tone NOTIFY changed)
    /// "Get (290 MB)", "Cancel", or empty when there is nothing to do.
    Q_PROPERTY(QString actionTitle READ actionTitle NOTIFY changed)

public:
    RecognizerStatusModel(SpeechModelStore& store, const ServiceAddresses& addresses, QObject* parent = nullptr);

    QString description() const;
    QString tone() const;
    QString actionTitle() const;

    /// Downloads the model, or cancels its download.
    Q_INVOKABLE void act();

Q_SIGNALS:
    void changed();

private:
    SpeechModelStore& m_store;
    const ServiceAddresses& m_addresses;
    bool m_hasEngine = false;
};
