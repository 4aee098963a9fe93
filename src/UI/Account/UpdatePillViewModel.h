/*
 * Shows QML whether a release is on offer and starts its installation. No copy is kept: each
 * getter asks the service again, so one signal serves both properties.
 */
#pragma once

#include "Cloud/AppUpdateService.h"

#include <QQmlEngine>

/// The command bar's notice of a newer release.
class UpdatePillViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the window that shows it")
    Q_PROPERTY(bool isPresent READ isPresent NOTIFY changed)
    Q_PROPERTY(QString labelText READ labelText NOTIFY changed)

public:
    explicit UpdatePillViewModel(AppUpdateService& updater, QObject* parent = nullptr);

    bool isPresent() const { return m_updater.availableUpdate().has_value(); }
    QString labelText() const;

    Q_INVOKABLE void install() { m_updater.downloadInstallAndRelaunch(); }

Q_SIGNALS:
    void changed();

private:
    // Held by reference, so the updater must outlive this object.
    AppUpdateService& m_updater;
};
