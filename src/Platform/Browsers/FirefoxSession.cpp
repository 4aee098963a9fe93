#include "Platform/Browsers/FirefoxSession.h"

#include "Platform/Folders/Folders.h"
#include "Support/Files.h"
#include "Support/Json.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QtEndian>

#include <lz4.h>

namespace {

const QStringList profileRoots{".mozilla/firefox", ".config/mozilla/firefox", "snap/firefox/common/.mozilla/firefox",
                               ".var/app/org.mozilla.firefox/.mozilla/firefox"};

QString newestRecoveryFile() {
    QFileInfo newest;
    for (const QString& root : profileRoots) {
        for (const QFileInfo& profile :
             QDir(Folders::home() + '/' + root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QFileInfo file(profile.filePath() + "/sessionstore-backups/recovery.jsonlz4");
            if (file.isFile() && (!newest.isFile() || file.lastModified() > newest.lastModified()))
                newest = file;
        }
    }
    return newest.filePath();
}

/// The file is a signature, the unpacked size and one LZ4 block.
QByteArray unpacked(const QByteArray& file) {
    constexpr QByteArrayView signature("mozLz40\0", 8);
    constexpr qsizetype headerSize = signature.size() + sizeof(quint32);
    constexpr quint32 maxSize = 128 << 20;
    if (file.size() <= headerSize || !file.startsWith(signature))
        return {};
    const auto size = qFromLittleEndian<quint32>(file.constData() + signature.size());
    if (size > maxSize)
        return {};
    QByteArray text(size, Qt::Uninitialized);
    const int written = LZ4_decompress_safe(file.constData() + headerSize, text.data(),
                                            static_cast<int>(file.size() - headerSize), static_cast<int>(size));
    return written == text.size() ? text : QByteArray();
}

} // namespace

std::optional<QList<FirefoxSession::Tab>> FirefoxSession::openTabs() {
    const auto session = Json::parseObject(unpacked(Files::read(newestRecoveryFile()).value_or(QByteArray())));
    if (!session)
        return std::nullopt;

    // The file counts from 1.
    QJsonArray windows = session->value("windows").toArray();
    if (const int front = session->value("selectedWindow").toInt(); front > 1 && front <= windows.size())
        windows.prepend(windows.takeAt(front - 1));

    QList<Tab> tabs;
    for (const QJsonValue window : std::as_const(windows)) {
        for (const QJsonValue tab : window["tabs"].toArray()) {
            const QJsonArray history = tab["entries"].toArray();
            const QJsonValue page = history.at(tab["index"].toInteger(history.size()) - 1);
            if (page.isObject())
                tabs.append({page["title"].toString(), page["url"].toString()});
        }
    }
    return tabs;
}
