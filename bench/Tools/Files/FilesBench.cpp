/*
 * Times planning, content search and text recognition over files that each test first writes
 * itself. Both planning tests go through `planningTime`, which also checks the size of the plan.
 * Search is set against grep on the same folder, and recognition against the processor time it
 * used, shared among the cores.
 */
#include "Bench.h"
#include "Platform/Folders/Folders.h"
#include "Support/Process.h"
#include "Tools/Files/DocumentSearch.h"
#include "Tools/Files/OrganizationPlan.h"
#include "Tools/Files/SampleFiles.h"

#include <QThread>

namespace {

// Has to return void for `ASSERT_TRUE`, which on failure leaves this function only, not the test
// that called it.
void writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

QByteArray prose() {
    return QByteArray("The Quick brown fox jumps over the lazy dog. ").repeated(25);
}

// Times the scan and the plan together. Each run must yield one operation per file, so a run that
// leaves files out fails instead of looking fast.
double planningTime(const QString& folder, qsizetype files, int runs) {
    return Bench::milliseconds(
        [&] {
            const auto plan =
                OrganizationPlan::planned(OrganizationPlan::scan(SampleFiles::url(folder), {}).value(), true);
            EXPECT_EQ(plan.operations.size(), files);
        },
        runs);
}

} // namespace

TEST(Files, Planning) {
    const QStringList extensions{"txt", "md", "csv", "py", "zip", "mp3", "json", "pdf"};
    const QByteArray pdf = Sandbox::read(SampleFiles::pdf("sample.pdf", {"Quarterly report"}));
    QDir().mkpath(Sandbox::path("Downloads"));
    int written = 0;
    for (const int count : {10'000, 20'000}) {
        // `written` carries over, so the second round adds 10,000 files to the first 10,000. Every
        // eighth name ends in pdf and gets real PDF bytes: 1,250 in the first round.
        for (; written < count; ++written)
            writeFile(Sandbox::path(QString("Downloads/%1.%2").arg(written).arg(extensions[written % 8])),
                      written % 8 == 7 ? pdf : prose());
        Bench::report({.what = QString("Plan %1 files that need no OCR, one in eight a PDF").arg(count),
                       .value = planningTime("Downloads", count, 5),
                       .goal = count == 10'000 ? "under 1 s" : "twice the row above"});
    }
}

TEST(Files, ContentSearch) {
    for (int number = 0; number < 20'000; ++number) {
        // 200 files to a folder, 100 folders in all; file 12,345, the only one with the word,
        // lands in folder 61.
        const QString folder = Folders::documents() + '/' + QString::number(number / 200);
        QDir().mkpath(folder);
        writeFile(QString("%1/%2.txt").arg(folder).arg(number), prose() + (number == 12'345 ? "Zebra" : ""));
    }
    // Ignores case, as the file says "Zebra"; an exit code of 0 means that grep found a match.
    const auto grep = [] {
        EXPECT_EQ(Process::runBlocking({.program = "grep", .arguments = {"-ril", "zebra", Folders::documents()}})
                      .value()
                      .exitCode,
                  0);
    };
    Bench::report({.what = "Search the contents of 20,000 text files",
                   .value = Bench::milliseconds([] { EXPECT_EQ(DocumentSearch::run("zebra", {}).size(), 1); }),
                   .goal = "within 2×",
                   .floor = Bench::milliseconds(grep),
                   .floorName = "grep -ril"});
}

TEST(Files, TextRecognition) {
    const int cores = QThread::idealThreadCount();
    const QString text = "Corner Shop\nMilk 2.10\nBread 3.40\nTotal 5.50";
    const int count = 6 * cores;
    for (int number = 0; number < count; ++number)
        SampleFiles::picture(QString("Receipts/%1.png").arg(number), text);
    // Counts the processor time of all this process's threads. With 4 cores, 3,600 ms of it over
    // 1,000 ms elapsed gives a floor of 900 ms; the two figures meet when every core is busy
    // throughout.
    const std::clock_t before = std::clock();
    const double elapsed = planningTime("Receipts", count, 1);
    const double processor = static_cast<double>(std::clock() - before) * 1000 / CLOCKS_PER_SEC;
    Bench::report({.what = QString("Plan %1 pictures of receipts").arg(count),
                   .value = elapsed,
                   .goal = "all cores busy",
                   .floor = processor / cores,
                   .floorName = "processor time / cores"});
}
