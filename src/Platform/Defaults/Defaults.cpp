/*
 * Keeps preferences in memory and merges each change into a JSON file through QSettings. set()
 * updates m_values, adds the change to m_pending and starts writePending() on the worker thread,
 * which takes the whole queue and hands it to store(). What store() cannot write goes back into
 * the queue for a later try. m_mutex guards m_pending between the caller and the worker, which
 * does not touch m_values.
 */
#include "Platform/Defaults/Defaults.h"

#include "Platform/Folders/Folders.h"
#include "Support/Files.h"
#include "Support/Json.h"
#include "Support/Log.h"
#include "Support/ProcessInstance.h"

#include <QFileInfo>
#include <QLockFile>
#include <QSettings>

LOG_CATEGORY(lcDefaults, "defaults")

namespace {

QSettings::Format jsonFormat() {
    // Registered once, since each registration takes up another custom format for the life of the
    // process.
    static const auto format = QSettings::registerFormat(
        "json",
        [](QIODevice& file, QSettings::SettingsMap& values) {
            const auto object = Json::parseObject(file.readAll());
            values = object.value_or(QJsonObject()).toVariantMap();
            // False makes QSettings report a format error, which store() then sees in status().
            return object.has_value();
        },
        [](QIODevice& file, const QSettings::SettingsMap& values) {
            const QByteArray text = Json::pretty(QJsonObject::fromVariantMap(values));
            return file.write(text) == text.size();
        });
    return format;
}

/// A writer that was killed while it took the lock leaves a nameless one, which QSettings would respect for half a
/// minute.
void clearAbandonedLock(const QString& path) {
    QLockFile lock(path + ".lock");
    // A lock older than 200 ms counts as stale, so tryLock() may replace it; the destructor then
    // releases the one taken here.
    lock.setStaleLockTime(200);
    if (QFileInfo::exists(lock.fileName()))
        lock.tryLock(2000);
}

/// QSettings locks the file and merges, so that the keys which another process wrote survive.
bool store(const QString& path, const QHash<QString, QJsonValue>& changes) {
    const bool isIntact = Files::loadJson(path, &QJsonValue::isObject).has_value();
    // A file that exists but holds no JSON object is left untouched and the write fails. Only a
    // missing file is created.
    if (!isIntact && (QFileInfo::exists(path) || !Files::write(path, "{}", Files::Access::ownerOnly)))
        return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    clearAbandonedLock(path);
    QSettings settings(path, jsonFormat());
    for (const auto& [key, value] : changes.asKeyValueRange()) {
        if (value.isUndefined())
            settings.remove(key);
        else
            settings.setValue(key, value.toVariant());
    }
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace

Defaults::Defaults(QString path) : m_path(std::move(path)) {
    // One thread, so that writes happen one after another.
    m_writer.setMaxThreadCount(1);
    if (!m_path.isEmpty())
        m_values = Files::loadJson(m_path, &QJsonValue::isObject).value_or(QJsonValue()).toObject();
}

Defaults::~Defaults() {
    m_writer.waitForDone();
}

Defaults& Defaults::shared() {
    static auto& instance = makeProcessInstance<Defaults>(Folders::config() + "/defaults.json");
    return instance;
}

QStringList Defaults::strings(const QString& key) const {
    return Json::strings(value(key));
}

void Defaults::set(const QString& key, const QJsonValue& value) {
    // A missing key reads as undefined, so removing one that is not there also ends here, without
    // a write or a signal.
    if (m_values.value(key) == value)
        return;
    // Inserting undefined removes the key from the object.
    m_values.insert(key, value);
    if (!m_path.isEmpty()) {
        const std::lock_guard lock(m_mutex);
        m_pending.insert(key, value);
        m_writer.start([this] { writePending(); });
    }
    Q_EMIT changed(key);
}

void Defaults::setAside(const QString& key) {
    if (!contains(key))
        return;
    // When "a.unreadable" is taken, the value of "a" goes to "a.unreadable-2", then "-3" and so
    // on.
    QString aside = key + ".unreadable";
    for (int number = 2; contains(aside); ++number)
        aside = key + ".unreadable-" + QString::number(number);
    qCWarning(lcDefaults).noquote() << "Could not read" << key << "and kept it as" << aside;
    set(aside, value(key));
    remove(key);
}

Result<> Defaults::flush() {
    // One more run, so that changes whose earlier write failed are tried again.
    m_writer.start([this] { writePending(); });
    m_writer.waitForDone();
    if (!m_pending.isEmpty())
        return fail("Could not write " + m_path + ".");
    return {};
}

void Defaults::stopPersisting() {
    // A running write reads m_path, so it must end before the path is cleared.
    m_writer.waitForDone();
    m_pending.clear();
    m_path.clear();
}

void Defaults::writePending() {
    std::unique_lock lock(m_mutex);
    // With the queue emptied, set() need not wait for the disk, and further runs already queued
    // find nothing to do.
    auto changes = std::exchange(m_pending, {});
    lock.unlock();
    if (changes.isEmpty() || store(m_path, changes))
        return;

    qCWarning(lcDefaults).noquote() << "Could not write" << m_path;
    lock.lock();
    changes.insert(m_pending); // Tried again with the next change; newer values win.
    m_pending = changes;
}
