#pragma once

#include "Support/Result.h"

#include <sys/types.h>

#include <stop_token>

/// One PdfText process, started on first use and again after a file has killed it. It blocks, and belongs to one
/// thread, which needs no event loop.
class PdfReader {
public:
    PdfReader() = default;
    ~PdfReader() { end(); }
    Q_DISABLE_COPY_MOVE(PdfReader)

    Result<QString> text(const QString& path, int pages, const std::stop_token& stop);

private:
    bool start();
    void end();
    std::optional<QByteArray> exchange(const QByteArray& request, const std::stop_token& stop) const;

    pid_t m_process = 0;
    int m_socket = -1;
};
