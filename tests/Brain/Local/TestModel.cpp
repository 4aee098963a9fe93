/*
 * Finds a prepared model through a note file, links it into the place of a brain tier, and
 * inspects running servers through the kernel's /proc files, so it needs Linux. A found model
 * carries the path and checksum that installing it uses. The port read from a server's environment
 * is what the connection count takes.
 */
#include "Brain/Local/TestModel.h"

#include "Brain/Local/ModelFile.h"
#include "TestSupport/Sandbox.h"

#include <QDir>
#include <QFile>

std::expected<TestModel, QString> TestModel::find(const QString& name) {
    const QString notePath = Sandbox::buildPath("test/test-model.txt");
    // A line reads name, path, checksum, size, parted by single spaces, so a path with a space
    // would shift the later fields. The first line with the name decides.
    for (const QString& line : QString::fromUtf8(Sandbox::read(notePath)).split('\n')) {
        const QStringList fields = line.split(' ');
        if (fields.first() != name)
            continue;
        // The whole line becomes the error, so the reason written after this word reaches the skip
        // message.
        if (fields.value(1) == "unavailable:")
            return std::unexpected(line);
        return TestModel{fields.value(1),
                         {.name = "model.gguf", .bytes = fields.value(3).toLongLong(), .sha256 = fields.value(2)}};
    }
    return std::unexpected("No test model \"" + name + "\": the test TestModel provides it (" + notePath + ")");
}

void TestModel::install(QList<BrainSpec>& catalog, BrainTier tier) const {
    // The tier's number is its index, so the catalogue must list the tiers in the order of the
    // enum.
    catalog[static_cast<qsizetype>(tier)].files = {file};
    const auto placed = ModelFile::ofBrain(tier, file);
    QDir().mkpath(brainFolder(tier));
    // QFile::link doesn't replace an existing file, so an earlier one has to go first.
    QFile::remove(placed.path());
    QFile::link(path, placed.path());
    Sandbox::write(placed.markerPath(), file.sha256.toLatin1());
}

int openConnections(quint16 port) {
    // The kernel writes ports as four upper-case hex digits: 8080 becomes ":1F90 ". A connection
    // between two sockets of this machine has a row for each end, and both are counted.
    const QString hexPort = QString(":%1 ").arg(port, 4, 16, QChar('0')).toUpper();
    int count = 0;
    for (const QByteArray& line : Sandbox::read("/proc/net/tcp").split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // Local and remote address, then the state: any but listening (0A), closed (07) and waiting out (06).
        if (fields.size() > 3 && !QByteArrayList{"0A", "07", "06"}.contains(fields[3]) &&
            (QString(fields[1] + ' ').endsWith(hexPort) || QString(fields[2] + ' ').endsWith(hexPort)))
            ++count;
    }
    return count;
}

quint16 serverPort(qint64 pid) {
    // The entries of environ are separated by zero bytes, and 15 is the length of
    // "LLAMA_ARG_PORT=".
    for (const QByteArray& variable : Sandbox::read(QString("/proc/%1/environ").arg(pid)).split('\0')) {
        if (variable.startsWith("LLAMA_ARG_PORT="))
            return variable.sliced(15).toUShort();
    }
    return 0;
}
