/*
 * Fetches model files over HTTP into part files, resuming from the bytes on disk, and commits each
 * part before the next file begins. run() takes the files in order, fetch() opens, fills and
 * commits one part, and receive() settles with the server where the body starts. File work goes
 * through onDisk() to the disk pool, while a timer calls report() to turn the part's growth into
 * progress. The stop token is tested around each disk step and before each report.
 */
#include "Brain/Local/ModelDownload.h"

#include "Brain/Local/PartFile.h"
#include "Platform/Folders/Folders.h"
#include "Settings/ServiceAddresses.h"
#include "Support/Async.h"
#include "Support/Files.h"

#include <QTimer>

using namespace std::chrono_literals;

namespace {

constexpr auto reportInterval = 200ms;
constexpr double rateSmoothing = 0.2;

// The identity encoding makes the body the file's own bytes, so that offsets on disk and in the
// range agree. An offset of 1000 asks for "bytes=1000-", the rest of the file.
HttpRequest requestFrom(const QUrl& url, qint64 offset) {
    HttpRequest request{.url = url, .headers = {{"Accept-Encoding", "identity"}}};
    if (offset > 0)
        request.headers.emplaceBack("Range", "bytes=" + QByteArray::number(offset) + '-');
    return request;
}

// The closing dash matters: an offset of 100 must not accept a range that begins "bytes 1000-".
bool continuesAt(const HttpResponse& head, qint64 offset) {
    return head.status == 206 &&
           headerValue(head.headers, "Content-Range").startsWith("bytes " + QByteArray::number(offset) + '-');
}

} // namespace

qint64 ModelDownload::missingBytes(const QList<ModelFile>& files) {
    qint64 missing = 0;
    for (const ModelFile& target : files)
        missing += target.file.bytes - target.bytesOnDisk();
    return missing;
}

ModelDownload::ModelDownload(const QList<ModelFile>& files, Context context) : m_context(std::move(context)) {
    for (const ModelFile& target : files) {
        m_totalBytes += target.file.bytes;
        m_bytesOnDisk += target.bytesOnDisk();
    }
}

QCoro::Task<Result<>> ModelDownload::run(QList<ModelFile> files, Context context) {
    // Models are written only in Velmora's own data folder: a folder of theirs that is a link to another place, or a
    // file, is never written through.
    for (const ModelFile& target : std::as_const(files)) {
        if (const auto inside = Files::makeFolderWithin(Folders::data(), target.folder, Files::Access::ownerOnly);
            !inside)
            co_return fail("Models are kept only in Velmora's own data folder. " + inside.error().message +
                           " Remove it, then try again.");
    }
    ModelDownload download(files, std::move(context));
    // Declared after `download`, so it is destroyed first and no timeout can reach a download that
    // is gone.
    QTimer reports;
    reports.callOnTimeout([&download] { download.report(); });
    reports.start(reportInterval);
    download.report();
    for (const ModelFile& target : std::as_const(files)) {
        // The constructor has already counted a verified file's bytes, so skipping it leaves the
        // progress right.
        if (target.isVerified())
            continue;
        if (const auto fetched = co_await download.fetch(target); !fetched)
            co_return fetched;
    }
    co_return {};
}

QCoro::Task<Result<>> ModelDownload::fetch(ModelFile target) {
    const qint64 bytesAtStart = target.bytesOnDisk();
    m_part = std::make_shared<PartFile>(target);
    auto step = co_await onDisk([stop = m_context.stop](PartFile& part) { return part.open(stop); });
    if (!step)
        co_return step;

    // The constructor counted these bytes, so report() adds only what differs from them: with 300
    // counted and a part of 500, the next report adds 200.
    m_countedPartBytes = bytesAtStart;
    m_countedAt = std::chrono::steady_clock::now();
    if (m_part->size() < target.file.bytes)
        step = co_await receive(target.file);
    if (!step)
        co_return step;
    // Takes in the last bytes before the commit, so that the progress can switch to verifying.
    // With the count then reset, timer reports during the commit no longer look at the part.
    report();
    m_countedPartBytes.reset();
    co_return co_await onDisk(&PartFile::commit);
}

QCoro::Task<Result<>> ModelDownload::receive(BrainFile file) {
    const QUrl url =
        Url::isWeb(QUrl(file.address)) ? QUrl(file.address) : m_context.addresses.url(Service::modelHub, file.address);
    const qint64 offset = m_part->size();
    auto answer = co_await m_context.http.open(requestFrom(url, offset), m_context.stop);
    if (!answer)
        co_return fail(answer.error());

    if (const int status = answer->head.status; !continuesAt(answer->head, offset)) {
        // A partial answer from another offset, or a 416, is no use for this part. At offset 0
        // neither counts as a refusal, which limits the retry below to one.
        const bool isRangeRefused = offset > 0 && (status == 206 || status == 416);
        if (status != 200 && !isRangeRefused)
            co_return fail(QString("The download failed (HTTP %1).").arg(status));
        // A 200 brings the whole file, so the old bytes must go first or they would be in the part
        // twice.
        if (offset > 0) {
            if (const auto emptied = co_await onDisk(&PartFile::startOver); !emptied)
                co_return emptied;
        }
        if (isRangeRefused) {
            answer->body.cancel();
            co_return co_await receive(file);
        }
    }
    // A std::function has to be copyable, so the body is held by a shared pointer and moved out
    // when the work runs.
    const auto body = std::make_shared<Stream<QByteArray>>(std::move(answer->body));
    co_return co_await onDisk(
        [body, stop = m_context.stop](PartFile& part) { return part.append(std::move(*body), stop); });
}

// A stop that comes while the work runs turns even a success into a cancellation, so callers need
// to check only the result. The work holds its own reference to the part, which keeps it alive on
// the pool's thread.
QCoro::Task<Result<>> ModelDownload::onDisk(std::function<Result<>(PartFile&)> work) {
    Result<> result;
    if (!m_context.stop.stop_requested())
        result = co_await Async::run([part = m_part, work] { return work(*part); }, &m_context.disk);
    co_return m_context.stop.stop_requested() ? fail(Failure::cancelled()) : result;
}

void ModelDownload::report() {
    if (m_context.stop.stop_requested())
        return;
    if (m_countedPartBytes) {
        const auto now = std::chrono::steady_clock::now();
        const std::chrono::duration<double> elapsed = now - std::exchange(m_countedAt, now);
        // Growth is negative after the part was emptied. That lowers the bytes on disk too, but
        // the rate counts it as 0.
        const qint64 growth = m_part->size() - *m_countedPartBytes;
        *m_countedPartBytes += growth;
        m_bytesOnDisk += growth;
        const double rate = static_cast<double>(std::max<qint64>(growth, 0)) / std::max(elapsed.count(), 0.001);
        // The first rate is taken whole and later ones move it by a fifth: 10 MB/s followed by 20
        // MB/s gives 12 MB/s.
        m_bytesPerSecond = m_bytesPerSecond == 0 ? rate : std::lerp(m_bytesPerSecond, rate, rateSmoothing);
    }
    const double fraction = static_cast<double>(m_bytesOnDisk) / static_cast<double>(m_totalBytes);
    m_context.onProgress({std::clamp(fraction, 0.0, 1.0), m_bytesPerSecond, m_bytesOnDisk >= m_totalBytes});
}
