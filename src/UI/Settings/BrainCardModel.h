#pragma once

#include "Brain/Local/BrainCatalog.h"

#include <QQmlEngine>
#include <qcoro/qcorotask.h>

class AppSettings;
class BrainManager;
class CloudLLMRouterService;
class ModelRegistryAndUpdateService;
class ModelServerCheck;
class ModelStore;

/// One brain tier on the Select Models page: how it fits this machine, its install state and the one control that
/// suits it, and for Quillo the cloud model that answers.
class BrainCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the Select Models page")

    Q_PROPERTY(QString tier READ tier CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString badge READ badge CONSTANT)
    Q_PROPERTY(QString summary READ summary CONSTANT)
    Q_PROPERTY(bool isLocal READ isLocal CONSTANT)
    Q_PROPERTY(QString version READ version NOTIFY changed)
    Q_PROPERTY(bool isSelected READ isSelected NOTIFY changed)
    Q_PROPERTY(QString fitText READ fitText NOTIFY changed)
    Q_PROPERTY(bool isOptimalFit READ isOptimalFit NOTIFY changed)
    /// "get", "downloading", "verifying", "ready", "failed", "noServer" (the weights may be there, but no model server
    /// runs them) or "cloud".
    Q_PROPERTY(QString control READ control NOTIFY changed)
    Q_PROPERTY(QString controlText READ controlText NOTIFY changed)
    Q_PROPERTY(QString removeHelp READ removeHelp CONSTANT)
    Q_PROPERTY(bool isCloudReady READ isCloudReady NOTIFY changed)
    Q_PROPERTY(QString routeLabel READ routeLabel NOTIFY changed)
    Q_PROPERTY(QVariantList routeOptions READ routeOptions NOTIFY changed)
    Q_PROPERTY(int checkedRoute READ checkedRoute NOTIFY changed)

public:
    struct Services {
        AppSettings& settings;
        BrainManager& brains;
        ModelStore& store;
        ModelRegistryAndUpdateService& registry;
        const CloudLLMRouterService& router;
        ModelServerCheck& server;
    };

    BrainCardModel(const BrainSpec& spec, int memoryGB, Services services, QObject* parent = nullptr);

    QString tier() const { return rawValue(m_spec.tier); }
    QString title() const;
    QString badge() const { return m_spec.badge; }
    QString summary() const { return m_spec.summary; }
    bool isLocal() const { return m_spec.kind == BrainSpec::Kind::local; }
    QString version() const;
    bool isSelected() const;
    QString fitText() const;
    bool isOptimalFit() const;
    QString control() const;
    QString controlText() const;
    QString removeHelp() const;
    bool isCloudReady() const;
    QString routeLabel() const;
    QVariantList routeOptions() const;
    int checkedRoute() const;

    /// Checks for the model server first, and downloads nothing without one.
    QCoro::Task<> get();

    /// Selects the tier, unless it is a cloud tier that is not configured.
    Q_INVOKABLE void select();
    Q_INVOKABLE void download();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void remove();
    /// A route that is still to come is never chosen.
    Q_INVOKABLE void chooseRoute(const QString& id);

Q_SIGNALS:
    void changed();

private:
    bool isServerMissing() const;

    BrainSpec m_spec;
    int m_memoryGB;
    Services m_services;
    bool m_wasRefused = false; ///< "Get" found no server.
};
