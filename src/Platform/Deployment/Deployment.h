#pragma once

#include <QJsonObject>

#include <optional>

/// What the provider of a build sets: the compiled-in deployment.json, overridden key by key by Velmora/deployment.json
/// in the XDG config folders.
class Deployment {
public:
    explicit Deployment(QJsonObject values = {}) : m_values(std::move(values)) {}
    static Deployment load();
    static const Deployment& shared();

    /// The value unchanged, when it is a string.
    std::optional<QString> string(const QString& key) const;

    QString version() const { return string("CFBundleShortVersionString").value_or("1.0.0"); }

private:
    QJsonObject m_values;
};
