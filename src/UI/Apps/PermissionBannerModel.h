/*
 * Offers the pending permission request to QML as finished texts, along with a signal for the
 * user's consent. The model stores no part of the request, so the texts follow the state at each
 * read.
 */
#pragma once

#include "Tools/Apps/AutomationCommand.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppState;

/// The action that waits for permission, for `InlinePermissionBannerView`.
class PermissionBannerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed in by the command bar")
    Q_PROPERTY(bool isPresent READ isPresent NOTIFY changed)
    Q_PROPERTY(QString bundleID READ bundleID NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString detail READ detail NOTIFY changed)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY changed)
    Q_PROPERTY(QString buttonHint READ buttonHint NOTIFY changed)

public:
    explicit PermissionBannerModel(const AppState& state);

    bool isPresent() const;
    QString bundleID() const { return request().app.bundleID; }
    QString title() const;
    QString detail() const;
    QString buttonLabel() const;
    QString buttonHint() const;

Q_SIGNALS:
    void changed();
    // Carries no arguments, so a receiver has to look up the pending request itself.
    void allowAndRun();

private:
    PendingPermissionRequest request() const;

    // Must outlive the model, since each getter reads through it.
    const AppState& m_state;
};
