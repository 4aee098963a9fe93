#pragma once

#include "Onboarding/EngineBootstrapper.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlEngine>

/// The engine check's last four lines, oldest first, for the wizard's list. Each line keeps its row by its id, so that
/// a line probed again changes only its text, and only the lines that come or go fade.
class RecentEngineLines : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(EngineBootstrapper* bootstrapper READ bootstrapper WRITE setBootstrapper NOTIFY bootstrapperChanged)

public:
    enum Role { keyRole = Qt::UserRole + 1, valueRole };

    static constexpr qsizetype shown = 4;

    using QAbstractListModel::QAbstractListModel;

    EngineBootstrapper* bootstrapper() const { return m_bootstrapper; }
    void setBootstrapper(EngineBootstrapper* bootstrapper);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void bootstrapperChanged();

private:
    void sync();

    QPointer<EngineBootstrapper> m_bootstrapper;
    QList<EngineLine> m_rows;
};
