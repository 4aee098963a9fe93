#pragma once

#include <QJsonArray>
#include <QJsonObject>

/// A list in one of the coding agent's files. One that holds anything but objects counts as absent.
inline QList<QJsonObject> objectsIn(const QJsonValue& array) {
    QList<QJsonObject> objects;
    for (const QJsonValue item : array.toArray()) {
        if (!item.isObject())
            return {};
        objects.append(item.toObject());
    }
    return objects;
}
