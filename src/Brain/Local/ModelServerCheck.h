#pragma once

#include "Support/Result.h"

#include <QObject>
#include <qcoro/qcorotask.h>

#include <optional>

/// Whether a local brain could run here: a model server was found and answers `--version`. Checked when asked, as the
/// engine may be installed or removed while Velmora runs.
class ModelServerCheck : public QObject {
    Q_OBJECT

public:
    static ModelServerCheck& shared();

    /// The server's version, or what is missing and what to do; nothing before the first check has ended.
    const std::optional<Result<QString>>& result() const { return m_result; }
    bool isMissing() const { return m_result && !*m_result; }

    /// One line for a card or the first-run check, "llama-server missing · install llama.cpp-tools", with what works
    /// on this system.
    QString problemLine() const;

    QCoro::Task<Result<QString>> refresh();

Q_SIGNALS:
    void changed();

private:
    std::optional<Result<QString>> m_result;
};
