/*
 * Collects a model's bytes in a part file with a running SHA-256, and gives the file its final
 * name and marker once the digest matches. A worker calls `open`, then `append` for what is
 * missing, then `commit`; `startOver` drops the bytes so far. `m_size`, the digest and the file
 * position move together: each stands for the bytes from the start up to the same point.
 */
#include "Brain/Local/PartFile.h"

#include "Support/Files.h"

#include <QDir>

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tuple>

namespace {

constexpr qint64 readBlockBytes = 1 << 20;
constexpr qint64 writeBackBytes = 32 << 20;

} // namespace

PartFile::PartFile(ModelFile target)
    : m_target(std::move(target)), m_file(m_target.partPath()), m_digest(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    EVP_DigestInit(m_digest.get(), EVP_sha256());
}

Result<> PartFile::open(const std::stop_token& stop) {
    if (stop.stop_requested())
        return fail(Failure::cancelled());
    std::ignore = Files::makePrivateFolder(m_target.folder); // Opening the part file says what failed.
    // The marker goes before the bytes are touched, so that none is left beside a file that is
    // being checked again.
    QFile::remove(m_target.markerPath());
    // A whole file is renamed to be the part file and takes the same path as a resumed download.
    // The old part file goes first, as `QFile::rename` does not overwrite.
    if (m_target.hasFullSize()) {
        QFile::remove(m_target.partPath());
        QFile::rename(m_target.path(), m_target.partPath());
    }
    // `ReadWrite` does not truncate, so bytes from an earlier download survive the opening.
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered, QFile::ReadOwner | QFile::WriteOwner))
        return fileFailure();
    // The user's alone, as every file of a model is, also where an earlier version left it open to others.
    if (struct stat status{}; fstat(m_file.handle(), &status) == 0 && S_ISREG(status.st_mode) &&
                              (status.st_mode & 0077) != 0 && fchmod(m_file.handle(), 0600) != 0)
        return fail("The model could not be closed to other users: " + qt_error_string());
    // More bytes than expected cannot be the start of the right file, so they are dropped. A part
    // file of exactly the right size is hashed and then needs only `commit`.
    return m_file.size() > m_target.file.bytes ? startOver() : hashContents(stop);
}

Result<> PartFile::hashContents(const std::stop_token& stop) {
    QByteArray block(readBlockBytes, Qt::Uninitialized);
    for (const qint64 end = m_file.size(); m_size < end;) {
        if (stop.stop_requested())
            return fail(Failure::cancelled());
        const qint64 count = m_file.read(block.data(), block.size());
        // Reading nothing before `end` is a failure too; otherwise a file that shrank meanwhile
        // would keep the loop running.
        if (count <= 0)
            return fileFailure();
        EVP_DigestUpdate(m_digest.get(), block.constData(), count);
        m_size += count;
    }
    return {};
}

Result<> PartFile::startOver() {
    if (!m_file.resize(0) || !m_file.seek(0))
        return fileFailure();
    // Sets the digest back to that of no bytes, in step with the emptied file.
    EVP_DigestInit(m_digest.get(), EVP_sha256());
    m_size = 0;
    return {};
}

Result<> PartFile::append(Stream<QByteArray> body, const std::stop_token& stop) {
    // The loop does not look at `stop` itself; a stop request reaches it through the cancelled
    // stream.
    const std::stop_callback onStop(stop, [&body] { body.cancel(); });
    qint64 writtenBack = m_size;
    while (const auto chunk = body.nextBlocking()) {
        // Checked before writing: with 90 of 100 bytes held, a chunk of 20 would make 110, so the
        // part file is deleted instead of being kept for resuming.
        if (m_size + chunk->size() > m_target.file.bytes)
            return discard("The download was larger than it should be. Try again.");
        if (m_file.write(*chunk) != chunk->size())
            return fileFailure();
        EVP_DigestUpdate(m_digest.get(), chunk->constData(), chunk->size());
        m_size += chunk->size();
        // The disk keeps pace with the network, so that `commit` does not wait for gigabytes.
        if (m_size - writtenBack >= writeBackBytes) {
            // Starts the write-out without waiting for it and promises nothing about durability;
            // that is left to `fdatasync` in `commit`.
            sync_file_range(m_file.handle(), writtenBack, m_size - writtenBack, SYNC_FILE_RANGE_WRITE);
            writtenBack = m_size;
        }
    }
    // The byte count decides, not how the stream ended: a stream that failed after the last byte
    // still counts as complete.
    if (m_size == m_target.file.bytes)
        return {};
    return fail(body.failure().value_or(Failure::failed("The download ended early. Try again to continue it.")));
}

Result<> PartFile::commit() {
    std::array<unsigned char, 32> digest{};
    EVP_DigestFinal(m_digest.get(), digest.data(), nullptr);
    const QByteArray hex = QByteArrayView(digest).toByteArray().toHex();
    if (hex != m_target.file.sha256.toLatin1())
        return discard("The download was damaged (wrong SHA-256 checksum). Try again.");

    // The marker must not outlive the bytes that it vouches for.
    if (fdatasync(m_file.handle()) != 0)
        return fail("The model could not be saved: " + qt_error_string());
    m_file.close();
    QFile::remove(m_target.path());
    if (const auto moved = Files::moveWithoutReplacing(m_target.partPath(), m_target.path()); !moved)
        return moved;
    // Written last. If the work breaks off before this, a file without a marker remains, which
    // `open` takes up and hashes again.
    return Files::write(m_target.markerPath(), hex, Files::Access::ownerOnly);
}

std::unexpected<Failure> PartFile::discard(const QString& reason) {
    m_file.remove();
    return fail(reason);
}

std::unexpected<Failure> PartFile::fileFailure() const {
    return fail("The model could not be saved: " + m_file.errorString());
}
