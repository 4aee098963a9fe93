#include "Tools/Files/FileActivity.h"

#include "Tools/Files/OrganizationPlan.h"

#include <QFileInfo>
#include <QJsonObject>

namespace {

/// Stored times count seconds from 2001-01-01 00:00:00 UTC.
constexpr qint64 referenceMilliseconds = 978'307'200'000;

template <typename Record>
using TextFields = std::vector<std::pair<QString, QString Record::*>>;

const TextFields<TrackedFileItem>& textFields(const TrackedFileItem&) {
    static const TextFields<TrackedFileItem> fields{
        {"fileName", &TrackedFileItem::fileName},
        {"fileExtension", &TrackedFileItem::fileExtension},
        {"fromFolder", &TrackedFileItem::fromFolder},
        {"toFolder", &TrackedFileItem::toFolder},
        {"destinationPath", &TrackedFileItem::destinationPath},
        {"statusLabel", &TrackedFileItem::statusLabel},
    };
    return fields;
}

const TextFields<AutonomousFileRunRecord>& textFields(const AutonomousFileRunRecord&) {
    static const TextFields<AutonomousFileRunRecord> fields{
        {"mode", &AutonomousFileRunRecord::mode},
        {"targetDirectoryPath", &AutonomousFileRunRecord::targetDirectoryPath},
        {"summary", &AutonomousFileRunRecord::summary},
    };
    return fields;
}

template <typename Record>
QJsonObject encodeTexts(const Record& record) {
    QJsonObject object{{"id", record.id.toString(QUuid::WithoutBraces).toUpper()}};
    for (const auto& [key, member] : textFields(record))
        object.insert(key, record.*member);
    return object;
}

template <typename Record>
std::optional<Record> decodeTexts(const QJsonValue& value) {
    Record record{.id = QUuid::fromString(value["id"].toString())};
    for (const auto& [key, member] : textFields(record)) {
        if (!value[key].isString())
            return std::nullopt;
        record.*member = value[key].toString();
    }
    return record.id.isNull() ? std::nullopt : std::optional(record);
}

std::optional<AutonomousFileRunRecord> decodeRun(const QJsonValue& value) {
    auto run = decodeTexts<AutonomousFileRunRecord>(value);
    const double seconds = value["timestamp"].toDouble(qInf());
    if (!run || std::abs(seconds) > 1e12 || !value["filesCount"].isDouble() || !value["items"].isArray())
        return std::nullopt;
    run->timestamp = QDateTime::fromMSecsSinceEpoch(referenceMilliseconds + std::llround(seconds * 1000));
    run->filesCount = value["filesCount"].toInt();
    for (const QJsonValue stored : value["items"].toArray()) {
        const auto item = decodeTexts<TrackedFileItem>(stored);
        if (!item)
            return std::nullopt;
        run->items.append(*item);
    }
    return run;
}

AutonomousFileRunRecord makeRun(const QString& mode, const QUrl& folder, const QString& summary,
                                const QList<TrackedFileItem>& items) {
    return {QUuid::createUuid(),
            QDateTime::currentDateTime(),
            mode,
            folder.toLocalFile(),
            summary,
            static_cast<int>(items.size()),
            items};
}

} // namespace

AutonomousFileRunRecord FileActivity::organizeRun(const OrganizationPreview& result,
                                                  const QList<FileMoveOperation>& moved) {
    const QString from = '/' + result.targetDirectory.fileName();
    QList<TrackedFileItem> items;
    for (const auto& move : moved.isEmpty() ? result.operations : moved) {
        items.append({QUuid::createUuid(), move.fileName, move.fileExtension, from, move.categoryFolder,
                      move.destinationURL.toLocalFile(), moved.isEmpty() ? "Previewed" : "Organized"});
    }
    auto run =
        makeRun(rawValue(FileOrganizerMode::organizeAllFiles), result.targetDirectory, result.summaryText, items);
    run.filesCount = static_cast<int>(moved.size());
    return run;
}

AutonomousFileRunRecord FileActivity::undoRun(const QString& summary, const QList<FileMoveOperation>& restored) {
    const QUrl folder = OrganizationPlan::origin(restored);
    QList<TrackedFileItem> items;
    for (const auto& move : restored) {
        items.prepend({QUuid::createUuid(), move.fileName, move.fileExtension, move.categoryFolder,
                       '/' + folder.fileName(), move.sourceURL.toLocalFile(), "Restored (Undo)"});
    }
    return makeRun("undo_move", folder, summary, items);
}

AutonomousFileRunRecord FileActivity::scaffoldRun(const WebsiteScaffoldPreview& scaffold) {
    QList<TrackedFileItem> items;
    QStringList folders;
    for (const auto& folder : scaffold.folders) {
        if (!folder.files.isEmpty())
            folders.append(folder.relativePath);
        for (const QString& name : folder.files) {
            const QString extension = QFileInfo(name).suffix();
            items.append({QUuid::createUuid(), name, extension.isEmpty() ? "js" : extension,
                          '/' + scaffold.rootDirectory.fileName(), folder.relativePath,
                          folder.fullURL.toLocalFile() + '/' + name, "Scaffolded"});
        }
    }
    const QString summary = QString("Structured %1 files across %2 website folders (%3)")
                                .arg(items.size())
                                .arg(folders.size())
                                .arg(folders.join(", "));
    return makeRun(rawValue(FileOrganizerMode::businessWebsiteScaffold), scaffold.rootDirectory, summary, items);
}

QJsonArray FileActivity::encode(const QList<AutonomousFileRunRecord>& log) {
    QJsonArray runs;
    for (const auto& run : log) {
        QJsonArray items;
        for (const auto& item : run.items)
            items.append(encodeTexts(item));
        QJsonObject object = encodeTexts(run);
        object.insert("timestamp",
                      static_cast<double>(run.timestamp.toMSecsSinceEpoch() - referenceMilliseconds) / 1000);
        object.insert("filesCount", run.filesCount);
        object.insert("items", items);
        runs.append(object);
    }
    return runs;
}

std::optional<QList<AutonomousFileRunRecord>> FileActivity::decode(const QJsonValue& stored) {
    if (!stored.isArray())
        return std::nullopt;
    QList<AutonomousFileRunRecord> log;
    for (const QJsonValue value : stored.toArray()) {
        const auto run = decodeRun(value);
        if (!run)
            return std::nullopt;
        log.append(*run);
    }
    return log;
}
