#pragma once

#include "Brain/Local/ModelFile.h"
#include "Support/Stream.h"

#include <QFile>

#include <atomic>

struct evp_md_ctx_st;

/// A model file in the making, hashed as it grows. Everything but `size` blocks and belongs on a worker thread.
class PartFile {
public:
    explicit PartFile(ModelFile target);

    /// Takes up what an earlier download left, or a whole file that was never checked.
    Result<> open(const std::stop_token& stop);

    Result<> startOver();

    /// Reads the stream to its end. What was written stays when the stream breaks off.
    Result<> append(Stream<QByteArray> body, const std::stop_token& stop);

    /// Puts the whole file in its place, or deletes it when its digest is wrong.
    Result<> commit();

    qint64 size() const { return m_size; }

private:
    Result<> hashContents(const std::stop_token& stop);
    std::unexpected<Failure> discard(const QString& reason);
    std::unexpected<Failure> fileFailure() const;

    ModelFile m_target;
    QFile m_file;
    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> m_digest;
    std::atomic<qint64> m_size = 0;
};
