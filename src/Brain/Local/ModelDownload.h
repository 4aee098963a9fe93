#pragma once

#include "Brain/Local/ModelFile.h"
#include "Support/HttpClient.h"

class PartFile;
class QThreadPool;
class ServiceAddresses;

struct DownloadProgress {
    double fraction = 0; ///< The share of all bytes that is on disk.
    double bytesPerSecond = 0;
    bool isVerifying = false; ///< Nothing is left to fetch.
};

/// Brings files to their verified state, continuing from the bytes on disk.
class ModelDownload {
public:
    struct Context {
        HttpClient& http;
        const ServiceAddresses& addresses;
        QThreadPool& disk; ///< Has one thread, so that a stopped download has let go before the next takes over.
        std::function<void(DownloadProgress)> onProgress;
        std::stop_token stop; ///< Once it is stopped, nothing above is used again.
    };

    static QCoro::Task<Result<>> run(QList<ModelFile> files, Context context);

    static qint64 missingBytes(const QList<ModelFile>& files);

private:
    ModelDownload(const QList<ModelFile>& files, Context context);

    QCoro::Task<Result<>> fetch(ModelFile target);
    QCoro::Task<Result<>> receive(BrainFile file);
    QCoro::Task<Result<>> onDisk(std::function<Result<>(PartFile&)> work);
    void report();

    Context m_context;
    std::shared_ptr<PartFile> m_part;
    qint64 m_totalBytes = 0;
    qint64 m_bytesOnDisk = 0;
    std::optional<qint64> m_countedPartBytes; ///< How much of the part is in `m_bytesOnDisk`, while it is received.
    std::chrono::steady_clock::time_point m_countedAt;
    double m_bytesPerSecond = 0;
};
