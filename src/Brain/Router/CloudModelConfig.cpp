/*
 * Holds the built-in table of cloud models and turns rows into JSON and back. `toJson` and
 * `fromJson` both walk the single column list below, so writing and reading can't drift apart. The
 * table is what the router service starts with until its list is replaced by remote rows.
 */
#include "Brain/Router/CloudModelConfig.h"

#include "Support/JsonFields.h"

namespace {

// Maps each JSON key to its member. The key need not match the member's name: `internalModelSlug`
// travels as `model_slug` and `isDefaultForTier3` as `is_default_tier3`. Changing a key here
// changes what is written and what is read at once. `config` is a plain `auto&` so that it binds
// to a const object when encoding and to a writable one when decoding.
constexpr auto columns = [](auto& config, auto field) {
    field("id", config.id);
    field("custom_display_name", config.customDisplayName);
    field("semantic_version", config.semanticVersion);
    field("subtitle_badge", config.subtitleBadge);
    field("provider_format", config.providerFormat);
    field("endpoint_url", config.endpointURL);
    field("model_slug", config.internalModelSlug);
    field("is_default_tier3", config.isDefaultForTier3);
    field("is_coming_soon", config.isComingSoon);
};

constexpr auto geminiEndpoint = "https://generativelanguage.googleapis.com/v1beta/openai";
constexpr auto anthropicEndpoint = "https://api.anthropic.com/v1";

} // namespace

const QList<CloudModelConfig>& CloudModelConfig::defaultCatalog() {
    // Built once, on the first call, and shared by every caller as a const reference that stays
    // valid. Flags that a row leaves out are false, so exactly one row is the tier 3 default, and
    // the two rows marked as coming soon are not.
    static const QList<CloudModelConfig> catalog{
        {.id = "velmora-skerra-speedster",
         .customDisplayName = "Velmora Skerra",
         .semanticVersion = "v3.8.0",
         .subtitleBadge = "Instant Cloud Reasoning & Vision",
         .providerFormat = ProviderFormat::gemini,
         .endpointURL = geminiEndpoint,
         .internalModelSlug = "gemini-3.8-flash"},
        {.id = "velmora-quillo-haiku-5-5",
         .customDisplayName = "Velmora Quillo · Claude Haiku 5.5",
         .semanticVersion = "v5.5.0",
         .subtitleBadge = "Claude Haiku 5.5 • Active Quillo Cloud Brain",
         .providerFormat = ProviderFormat::anthropic,
         .endpointURL = anthropicEndpoint,
         .internalModelSlug = "claude-haiku-4-5-20251001",
         .isDefaultForTier3 = true},
        {.id = "velmora-quillo-sonnet-4-6",
         .customDisplayName = "Velmora Quillo · Claude Sonnet 4.6 (Coming Soon)",
         .semanticVersion = "v4.6.0",
         .subtitleBadge = "Claude Sonnet 4.6 • Coming Soon",
         .providerFormat = ProviderFormat::anthropic,
         .endpointURL = anthropicEndpoint,
         .internalModelSlug = "claude-sonnet-4-6",
         .isComingSoon = true},
        {.id = "velmora-quillo-gemini-argon",
         .customDisplayName = "Velmora Quillo · Gemini Argon (Coming Soon)",
         .semanticVersion = "v1.0.0",
         .subtitleBadge = "Gemini Argon • Coming Soon",
         .providerFormat = ProviderFormat::gemini,
         .endpointURL = geminiEndpoint,
         .internalModelSlug = "gemini-argon",
         .isComingSoon = true},
    };
    return catalog;
}

QJsonObject CloudModelConfig::toJson() const {
    return JsonFields::encode(*this, columns);
}

std::optional<CloudModelConfig> CloudModelConfig::fromJson(const QJsonObject& row) {
    return JsonFields::decode<CloudModelConfig>(row, columns);
}
