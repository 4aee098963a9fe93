/*
 * Makes up eight moves for a given folder and, from six of them, the record of a finished run in
 * the downloads folder. Nothing touches the disk; the paths are only put together as text.
 */
#include "Tools/Files/OrganizerDemoData.h"

#include "Platform/Folders/Folders.h"

QList<FileMoveOperation> OrganizerDemoData::operations(const QUrl& folder) {
    static const QList<std::pair<QString, QString>> rows{
        {"Q3_Client_Invoice_042.pdf", "/Documents/Invoices"},
        {"Stripe_Receipt_Oct.pdf", "/Documents/Invoices"},
        {"Vendor_Agreement_Signed.pdf", "/Documents/Contracts"},
        {"Product_Roadmap_2026.docx", "/Documents/Reports"},
        {"Hero_Banner_Retina.png", "/Media/Images"},
        {"Brand_Guidelines_Deck.pdf", "/Documents/Presentations"},
        {"Monthly_Revenue_Export.csv", "/Data/Spreadsheets"},
        {"Archive_Backup_Bundle.zip", "/Archives"},
    };
    const QString root = folder.toLocalFile();
    QList<FileMoveOperation> operations;
    for (const auto& [name, category] : rows) {
        // The values follow the member order of `FileMoveOperation`; the two empty ones are the
        // insight and the created folders.
        operations.append({QUuid::createUuid(),
                           name,
                           name.section('.', -1),
                           QUrl::fromLocalFile(root + '/' + name),
                           QUrl::fromLocalFile(root + category + '/' + name),
                           category,
                           {},
                           {}});
    }
    return operations;
}

AutonomousFileRunRecord OrganizerDemoData::run() {
    const QUrl downloads = QUrl::fromLocalFile(Folders::downloads());
    auto moves = operations(downloads);
    // Drops one presentation and one archive, so that 8 rows become the 6 files that the summary
    // text names. Changed rows need that text changed too.
    moves.removeIf([](const FileMoveOperation& move) {
        return move.categoryFolder == "/Documents/Presentations" || move.categoryFolder == "/Archives";
    });
    auto run = FileActivity::organizeRun(
        {.targetDirectory = downloads,
         .summaryText = "Organized 6 files into /Documents/Invoices, /Media/Images, and /Data/Spreadsheets"},
        moves);
    // Dates the run half an hour back.
    run.timestamp = run.timestamp.addSecs(-1800);
    return run;
}
