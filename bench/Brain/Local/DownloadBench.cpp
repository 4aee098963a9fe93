/*
 * Compares the model store's download and check of a gibibyte with curl followed by openssl, both
 * fed by one loopback server on its own thread. The curl runs come first, as they also produce the
 * digest that the store then verifies against. The server shares this process, so its memory
 * counts towards the peak that the second row reports.
 */
#include "Bench.h"
#include "Brain/Local/TestModelStore.h"
#include "Support/Process.h"

#include <QFile>
#include <QTcpSocket>
#include <QThread>

#include <sys/resource.h>

#include <future>

namespace {

constexpr qint64 fileBytes = 1 << 30;

/// Answers each connection with the same gibibyte, from a thread of its own and without holding it in memory.
void serve(std::promise<quint16> port, int connections) {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    // Set only once the server listens, so whoever waits for the port can connect at once.
    port.set_value(server.serverPort());
    const QByteArray block(1 << 20, 'w');
    while (connections-- > 0 && server.waitForNewConnection(60'000)) {
        const std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        socket->waitForReadyRead();
        socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + QByteArray::number(fileBytes) +
                      "\r\n\r\n");
        for (qint64 sent = 0; sent < fileBytes; sent += block.size()) {
            socket->write(block);
            // Drains the socket before the next block, as its write buffer would otherwise grow
            // towards the whole gibibyte.
            while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten()) {
            }
        }
    }
}

QByteArray outputOf(const QString& program, const QStringList& arguments) {
    return Process::runBlocking({program, arguments, {}, {}, 120s}).value_or(ProcessOutput()).output;
}

double peakMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this peak in KiB. It never falls, so a difference of two readings shows only
    // growth beyond the earlier peak.
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

} // namespace

TEST(ModelStoreBench, DownloadsAndVerifiesAGibibyte) {
    const int runs = Bench::runs(3);
    std::promise<quint16> port;
    auto listening = port.get_future();
    // Each run connects twice in all, once from curl and once from the store: 3 runs need 6
    // connections.
    const std::unique_ptr<QThread> server(QThread::create(serve, std::move(port), 2 * runs));
    server->start();
    const QString url = QString("http://127.0.0.1:%1/weights").arg(listening.get());

    QString digest;
    int copies = 0;
    const double floor = Bench::milliseconds(
        [&] {
            const QString copy = Sandbox::path(QString("copy-%1").arg(++copies));
            outputOf("curl", {"--silent", "--output", copy, url});
            // With -r the digest comes first on the line: 256 bits are 64 hex digits.
            digest = outputOf("openssl", {"dgst", "-sha256", "-r", copy}).left(64);
        },
        runs);
    Sandbox::resetHome();

    TestModelStore fixture;
    QList<BrainSpec> catalog = BrainCatalog::all().first(runs);
    for (BrainSpec& spec : catalog)
        spec.files = {{"weights.gguf", url, fileBytes, digest}};
    ModelStore store(fixture.settings, fixture.confirmer, fixture.http, fixture.addresses, {catalog});
    const double peakBefore = peakMebibytes();
    const double time = Bench::milliseconds(
        [&] {
            // Each run takes another tier, as the one before is already downloaded. The catalog
            // therefore holds exactly one spec per run.
            const BrainTier tier = catalog.takeFirst().tier;
            await(store.download(tier), 120s);
            EXPECT_TRUE(store.isReady(tier)) << qPrintable(store.state(tier).message);
        },
        runs);
    server->wait();

    Bench::report({"Download and verify 1 GiB", time, "ms", "within 1.5×", floor, "curl, then openssl dgst"});
    Bench::report({.what = "Memory growth during that download",
                   .value = peakMebibytes() - peakBefore,
                   .unit = "MiB",
                   .goal = "under 64 MiB"});
}
