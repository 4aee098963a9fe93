#pragma once

#include "Support/Json.h"
#include "Support/Result.h"

#include <QJsonObject>
#include <QObject>
#include <QThreadPool>

#include <mutex>

/// The user's preferences: one flat JSON object in a file that only the user can read. Reads come from memory. Every
/// change is written at once, on a worker thread. Records and lists are stored as JSON values, not as encoded text.
class Defaults : public QObject {
    Q_OBJECT

public:
    /// Without a path nothing is read or stored. A file that cannot be decoded is set aside.
    explicit Defaults(QString path = {});
    ~Defaults() override;
    static Defaults& shared();

    QStringList keys() const { return m_values.keys(); }
    bool contains(const QString& key) const { return m_values.contains(key); }
    QJsonValue value(const QString& key) const { return m_values.value(key); }

    /// Each gives the fallback when the key is missing or holds another type.
    bool boolean(const QString& key, bool fallback = false) const { return value(key).toBool(fallback); }
    double number(const QString& key, double fallback = 0) const { return value(key).toDouble(fallback); }
    QString string(const QString& key, const QString& fallback = {}) const { return value(key).toString(fallback); }
    QStringList strings(const QString& key) const;

    void set(const QString& key, const QJsonValue& value);
    void remove(const QString& key) { set(key, QJsonValue::Undefined); }

    /// Moves a value that cannot be decoded to a free key beside it, so that the next write cannot destroy it.
    void setAside(const QString& key);

    /// A stored list of records, as Json::decodeList reads it. One that cannot be read is set aside.
    template <typename T>
    QList<T> records(const QString& key) {
        auto list = Json::decodeList<T>(value(key));
        if (!list)
            setAside(key);
        return std::move(list).value_or(QList<T>());
    }

    /// Blocks until every change is on disk.
    Result<> flush();

    /// Later changes stay in memory.
    void stopPersisting();

Q_SIGNALS:
    void changed(const QString& key);

private:
    void writePending();

    QString m_path;
    QJsonObject m_values;

    std::mutex m_mutex;
    QHash<QString, QJsonValue> m_pending; ///< Changes that are not on disk yet; undefined removes.
    QThreadPool m_writer;
};
