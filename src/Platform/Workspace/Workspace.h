#pragma once

#include "Support/Result.h"

#include <QUrl>
#include <qcoro/qcorotask.h>

/// Hands files and addresses to the user's own applications.
class Workspace {
public:
    virtual ~Workspace() = default;
    static Workspace& shared();

    /// Opens a file, a folder or an address with its default application; `unavailable` when there is none. The caller
    /// decides which schemes it trusts.
    virtual QCoro::Task<Result<>> open(QUrl url) = 0;

    /// Shows the item selected in the file manager, or at least opens its folder.
    virtual QCoro::Task<Result<>> reveal(QString path) = 0;

    QCoro::Task<Result<>> openPath(const QString& path) { return open(QUrl::fromLocalFile(path)); }
};
