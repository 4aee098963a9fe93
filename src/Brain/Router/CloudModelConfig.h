#pragma once

#include "Support/RawValue.h"

#include <QJsonObject>

enum class ProviderFormat { gemini, openai, anthropic, openrouter };

constexpr auto rawValues(ProviderFormat) {
    return std::array{"gemini", "openai", "anthropic", "openrouter"};
}

/// One cloud model: a row of the built-in table, or of the backend's `cloud_model_configs`.
struct CloudModelConfig {
    QString id;
    QString customDisplayName;
    QString semanticVersion;
    QString subtitleBadge;
    ProviderFormat providerFormat = ProviderFormat::gemini;
    QString endpointURL;
    QString internalModelSlug;
    bool isDefaultForTier3 = false;
    bool isComingSoon = false; ///< Listed, but never chosen.

    bool speaksOpenAI() const {
        return providerFormat == ProviderFormat::openai || providerFormat == ProviderFormat::openrouter;
    }

    /// Skerra's row, then Quillo's default, then what is to come.
    static const QList<CloudModelConfig>& defaultCatalog();

    QJsonObject toJson() const;
    static std::optional<CloudModelConfig> fromJson(const QJsonObject& row);
    bool operator==(const CloudModelConfig&) const = default;
};
