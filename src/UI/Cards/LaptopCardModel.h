#pragma once

#include "Support/StopScope.h"
#include "Tools/Navigator/LaptopNavigationReport.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class AppState;
class QuilloLaptopNavigatorService;

/// The navigator's report, for `QuilloLaptopInspectionCard`.
class LaptopCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed in by the command bar")
    Q_PROPERTY(bool isPresent READ isPresent NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString quotaTitle READ quotaTitle NOTIFY changed)
    Q_PROPERTY(QVariantList pools READ pools NOTIFY changed)
    Q_PROPERTY(QVariantList sessions READ sessions NOTIFY changed)
    Q_PROPERTY(QVariantList findings READ findings NOTIFY changed)

public:
    LaptopCardModel(AppState& state, QuilloLaptopNavigatorService& navigator);

    bool isPresent() const;
    QString title() const;
    QString quotaTitle() const;
    /// `{name, isKnown, level, remaining, reset, tint}`; a tint is the name of a colour in `DS.Color`.
    QVariantList pools() const;
    /// `{title, steps, isWarning, detail, badge, tint}`.
    QVariantList sessions() const;
    /// `{symbol, title, detail}`.
    QVariantList findings() const;

    /// Scans again. The result is dropped when the report has been cleared or replaced in the meantime.
    Q_INVOKABLE void refreshQuota() { refresh(); }
    Q_INVOKABLE void jumpToApp(const QString& name);

Q_SIGNALS:
    void changed();

private:
    LaptopNavigationReport report() const;
    QCoro::Task<> refresh();

    AppState& m_state;
    QuilloLaptopNavigatorService& m_navigator;
    StopScope m_refresh;
};
