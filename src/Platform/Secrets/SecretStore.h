#pragma once

#include "Support/Result.h"

#include <QMap>
#include <qcoro/qcorotask.h>

#include <memory>

/// One application's secrets in the desktop's keyring. Calls take effect in the order in which they were made, and may
/// take as long as the user needs to unlock it.
class SecretStore {
public:
    using Items = QMap<QString, QString>;

    virtual ~SecretStore() = default;

    /// The items of `service` in the Secret Service.
    static std::unique_ptr<SecretStore> system(const QString& service);

    virtual QCoro::Task<Result<Items>> readAll() = 0;

    /// An empty value deletes the item.
    virtual QCoro::Task<Result<>> write(QString item, QString value) = 0;
};
