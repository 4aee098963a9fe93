/*
 * Turns a JSON row about published weights into a `ModelVersion` and back, and a `ModelVersion`
 * into a file to download. Reading is lenient and refuses a row just for its model or version, so
 * bad URLs, digests and sizes stay in the value until `weights` refuses them.
 */
#include "Brain/Local/ModelVersion.h"

#include "Support/Text.h"
#include "Support/Url.h"

namespace {

// 2^44 bytes, 16 TiB. A size of exactly this much still passes.
constexpr qint64 maxWeightsBytes = qint64(1) << 44;

} // namespace

QString modelID(BrainTier tier) {
    return "velmora_" + rawValue(tier);
}

std::optional<ModelVersion> ModelVersion::fromJson(const QJsonObject& row) {
    const auto text = [&row](const char* key) { return row[key].toString().trimmed(); };
    const auto tiers = allCases<BrainTier>();
    // Compares each tier's `modelID` with the text, so the spelling of an ID is settled in one
    // place.
    const auto tier = std::ranges::find(tiers, text("model_id"), modelID);
    if (tier == tiers.end() || text("version").isEmpty())
        return std::nullopt;
    // A missing size becomes 0, which `weights` refuses. The digest is lowercased because its
    // pattern there takes lowercase hex alone.
    return ModelVersion{
        .tier = *tier,
        .version = text("version"),
        .releaseNotes = text("release_notes"),
        .downloadURL = text("download_url"),
        .sha256 = text("sha256").toLower(),
        .sizeBytes = row["size_bytes"].toInteger(),
    };
}

QJsonObject ModelVersion::toJson() const {
    return {
        {"model_id", modelID(tier)},   {"version", version}, {"release_notes", releaseNotes},
        {"download_url", downloadURL}, {"sha256", sha256},   {"size_bytes", sizeBytes},
    };
}

std::optional<BrainFile> ModelVersion::weights() const {
    static const auto digest = Text::pattern("\\A[0-9a-f]{64}\\z");
    if (!Url::isWeb(QUrl(downloadURL)) || !digest.match(sha256).hasMatch() || sizeBytes <= 0 ||
        sizeBytes > maxWeightsBytes)
        return std::nullopt;
    // Named by its contents, so that it lies beside the weights in use and no outside text reaches the path.
    return BrainFile{"weights-" + sha256.left(16) + ".gguf", downloadURL, sizeBytes, sha256};
}
