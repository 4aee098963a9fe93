/*
 * Holds the fixed table of brains and works out their downloads and memory warnings. The table is
 * built at the first call of all(), where gemmaFiles and hubFiles complete the file entries of the
 * local brains; spec then finds an entry by its position. Cloud entries list no files, so their
 * download size is 0.
 */
#include "Brain/Local/BrainCatalog.h"

namespace {

// Being a qint64, it makes the products in the table 64-bit as well: 640 * mebibyte is 671088640
// bytes.
constexpr qint64 mebibyte = 1 << 20;
constexpr int localContextSize = 8192;

// The caller gives only sizes and digests; names and addresses follow from `size`. With "4b" the
// weights are gemma-3-4b-it-Q4_K_M.gguf in ggml-org/gemma-3-4b-it-GGUF. The projector has the same
// name for each size, so its name alone does not tell which brain it belongs to.
QList<BrainFile> gemmaFiles(const QString& size, const QString& revision, BrainFile weights, BrainFile projector) {
    weights.name = "gemma-3-" + size + "-it-Q4_K_M.gguf";
    projector.name = "mmproj-model-f16.gguf";
    return BrainCatalog::hubFiles("ggml-org/gemma-3-" + size + "-it-GGUF", revision, {weights, projector});
}

} // namespace

// An empty list gives 0. The two files of the 4B brain, 2489757856 and 851251104 bytes, give
// 3341008960.
qint64 downloadBytes(const QList<BrainFile>& files) {
    qint64 total = 0;
    for (const BrainFile& file : files)
        total += file.bytes;
    return total;
}

std::optional<QString> BrainSpec::cautionText(int memoryGB) const {
    if (kind == Kind::cloud || tier == BrainTier::nimbel)
        return std::nullopt;
    // Asked before the tier's own limit, so Orvenn gets this text on 8 GB, the tight one on 16 GB
    // and none from 24 GB on. Tovan has no warning from 16 GB on.
    if (memoryGB < 16)
        return "Requires 16GB+ RAM for smooth speed";
    if (tier == BrainTier::orvenn && memoryGB < 24)
        return QString("Tight on %1 GB · best with 24 GB+").arg(memoryGB);
    return std::nullopt;
}

// The list is taken by value, so the caller's own entries stay as they were. An address set
// earlier is overwritten.
QList<BrainFile> BrainCatalog::hubFiles(const QString& repository, const QString& revision, QList<BrainFile> files,
                                        const QString& folder) {
    for (BrainFile& file : files)
        file.address = repository + "/resolve/" + revision + '/' + folder + file.name;
    return files;
}

const QList<BrainSpec>& BrainCatalog::all() {
    // Built once and kept until the program ends, so references to its entries stay valid.
    static const QList<BrainSpec> specs{
        {
            .tier = BrainTier::nimbel,
            .qualifier = "Fast",
            .badge = "Gemma 3 4B · On-device",
            .summary = "Quick and light. Everyday questions and app control, fully offline.",
            .files = gemmaFiles(
                "4b", "d0976223747697cb51e056d85c532013931fe52e",
                {.bytes = 2489757856, .sha256 = "882e8d2db44dc554fb0ea5077cb7e4bc49e7342a1f0da57901c0802ea21a0863"},
                {.bytes = 851251104, .sha256 = "8c0fb064b019a6972856aaae2c7e4792858af3ca4561be2dbf649123ba6c40cb"}),
            .runtimeOverheadBytes = 640 * mebibyte,
            .contextSize = localContextSize,
        },
        {
            .tier = BrainTier::tovan,
            .qualifier = "Balanced",
            .badge = "Gemma 3 12B · On-device",
            .summary = "Sharper reasoning and writing at a comfortable speed, fully offline.",
            .files = gemmaFiles(
                "12b", "ec0cbabd8dbff316f659876a50202295c3c4a314",
                {.bytes = 7300574976, .sha256 = "7bb69bff3f48a7b642355d64a90e481182a7794707b3133890646b1efa778ff5"},
                {.bytes = 854200224, .sha256 = "30c02d056410848227001830866e0a269fcc28aaf8ca971bded494003de9f5a5"}),
            .runtimeOverheadBytes = 1024 * mebibyte,
            .contextSize = localContextSize,
        },
        {
            .tier = BrainTier::orvenn,
            .qualifier = "Deep",
            .badge = "Gemma 3 27B · On-device",
            .summary = "The most capable private brain, for machines with memory to spare.",
            .files = gemmaFiles(
                "27b", "f94c25afed0072339c5fa3b705a7b4222afe5f62",
                {.bytes = 16546404736, .sha256 = "edc9aff4d811a285b9157618130b08688b0768d94ee5355b02dc0cb713012e15"},
                {.bytes = 857739168, .sha256 = "54cb61c842fe49ac3c89bc1a614a2778163eb49f3dec2b90ff688b4c0392cb48"}),
            .runtimeOverheadBytes = 1792 * mebibyte,
            .contextSize = localContextSize,
        },
        {
            .tier = BrainTier::skerra,
            .kind = BrainSpec::Kind::cloud,
            .qualifier = "Fast Cloud",
            .badge = "Cloud · No download",
            .summary = "Fast answers from the cloud, with no load on your memory.",
        },
        {
            .tier = BrainTier::quillo,
            .kind = BrainSpec::Kind::cloud,
            .qualifier = "Frontier Cloud",
            .badge = "Cloud router · No download",
            .summary = "The strongest cloud models, or a router of your own, for the hardest tasks.",
        },
    };
    return specs;
}

const BrainSpec& BrainCatalog::spec(BrainTier tier) {
    // The tier's number is the index, so the order of the table must follow the enum: an entry out
    // of place would be returned for another tier.
    return all().at(static_cast<qsizetype>(tier));
}
