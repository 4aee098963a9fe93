/*
 * Merges JSON configuration files into one set of values, in which the first file that names a key
 * decides it, and serves the strings among them.
 */
#include "Platform/Deployment/Deployment.h"

#include "Support/Files.h"
#include "Support/Json.h"
#include "Support/Log.h"

#include <QStandardPaths>

LOG_CATEGORY(lcDeployment, "deployment")

Deployment Deployment::load() {
    // locateAll() lists the folders by priority, the user's own first; the compiled-in file comes
    // last and fills the gaps.
    QStringList files = QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation, "Velmora/deployment.json");
    files.append(":/deployment.json");

    QJsonObject values;
    for (const QString& file : std::as_const(files)) { // The most important file comes first.
        const auto object = Json::parseObject(Files::read(file).value_or(QByteArray()));
        if (!object) {
            qCWarning(lcDeployment).noquote() << "Ignoring" << file << "because it is not a JSON object";
            continue;
        }
        for (const QString& key : object->keys()) {
            // Presence decides, not type: a null in a more important file still hides a string in
            // a later one.
            if (!values.contains(key))
                values.insert(key, object->value(key));
        }
    }
    return Deployment(values);
}

const Deployment& Deployment::shared() {
    // Loaded on first use, so files edited afterwards have no effect on this process.
    static const Deployment instance = load();
    return instance;
}

std::optional<QString> Deployment::string(const QString& key) const {
    const QJsonValue value = m_values.value(key);
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}
