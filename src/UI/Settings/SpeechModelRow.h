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
    /// The models to choose from, as a picker takes them, each with its size; empty where there is no choice.
    Q_PROPERTY(QVariantList options READ options CONSTANT)
    Q_PROPERTY(QString chosen READ chosen NOTIFY changed)

public:
    using Describe = std::function<SpeechModelStatus()>;
    using Spec = std::function<const SpeechModelSpec&()>;

    SpeechModelRow(SpeechModelStore& store, Spec spec, Describe describe, QObject* parent = nullptr);

    /// The recognizer's line, with the choice of recognizer; the engine is looked for once.
    static std::unique_ptr<SpeechModelRow> recognizer(SpeechModelStore& store, const ServiceAddresses& addresses,
                                                      AppSettings& settings);
    /// The Piper voice's line.
    static std::unique_ptr<SpeechModelRow> voice(SpeechModelStore& store);

    QString description() const { return m_describe().description; }
    QString tone() const { return m_describe().tone; }
    QString actionTitle() const;
    QVariantList options() const { return m_options; }
    QString chosen() const { return m_spec().id; }

    /// Downloads the model, or cancels its download.
    Q_INVOKABLE void act();
    /// Makes the model with this id the one of this line.
    Q_INVOKABLE void choose(const QString& id);

Q_SIGNALS:
    void changed();

private:
    SpeechModelStore& m_store;
    Spec m_spec;
    Describe m_describe;
    QVariantList m_options;
    std::function<void(const QString&)> m_choose;
};
