/*
 * Converts a Parakeet model folder into the single binary file that the engine loads. `convert`
 * first reads and cross-checks the JSON files and the weights' index, then settles a `Plan` for
 * each tensor that has an engine name, and only then opens the target. Everything goes out through
 * one `Writer` in a fixed sequence: header values, mel filters, window, durations, token pieces,
 * tensors. The numeric limits checked by `readHyperparameters` and `checkShapes` are what later
 * divisions, table sizes and reads rely on, so those checks have to stay ahead of the writing.
 */
#include "Platform/Recognizer/ParakeetModelFile.h"

#include "Platform/Recognizer/Safetensors.h"
#include "Platform/Recognizer/WhisperModelFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>
#include <cstring>
#include <numbers>

namespace ParakeetModelFile {
namespace {

constexpr qint32 magic = 0x67676d6c;         // "ggml"
constexpr qint32 quantizationVersion = 2000; // added to the file's type when its matrices are quantized
// Values that share one scale. A row must be a multiple of this long to be stored in eight bits,
// and the chunk size in `writeTensor` must be one too.
constexpr qint64 quantizedBlock = 32;

/// The engine's codes for the types of a file and of a tensor.
enum class FileType : qint32 { f32 = 0, f16 = 1, q8 = 7 };
// Eight bits are 8 here but 7 in `FileType`, so the two enums cannot stand in for each other.
enum class TensorType : qint32 { f32 = 0, f16 = 1, q8 = 8 };
constexpr int sampleRate = 16'000;
constexpr int hopLength = 160; // the engine's frame step, fixed in it

/// Renamings inside one encoder layer, applied in order.
const QList<std::pair<QString, QString>>& layerRenames() {
    static const QList<std::pair<QString, QString>> table{
        {"conv.norm.", "conv.batch_norm."},           {"self_attn.bias_u", "self_attn.pos_bias_u"},
        {"self_attn.bias_v", "self_attn.pos_bias_v"}, {"self_attn.relative_k_proj.", "self_attn.linear_pos."},
        {"self_attn.q_proj.", "self_attn.linear_q."}, {"self_attn.k_proj.", "self_attn.linear_k."},
        {"self_attn.v_proj.", "self_attn.linear_v."}, {"self_attn.o_proj.", "self_attn.linear_out."},
    };
    return table;
}

// Appends raw values to the file in the machine's own byte order. A failure sticks: once `ok` is
// false nothing more is written, so callers may write a whole section and test `ok` once at the
// end.
struct Writer {
    QSaveFile& file;
    bool ok = true;

    void bytes(const void* data, qsizetype size) {
        ok = ok && file.write(static_cast<const char*>(data), size) == size;
    }
    void integer(qint32 value) { bytes(&value, sizeof value); }
    void floats(const std::vector<float>& values) { bytes(values.data(), qsizetype(values.size() * sizeof(float))); }
};

// Gives the top-level object of a JSON file. A file that does not parse, or that holds an array at
// the top, counts as unreadable. The messages show the file's name without its folder.
Result<QJsonObject> readJson(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail("The speech model's " + path.section('/', -1) + " is missing.");
    const auto document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return fail("The speech model's " + path.section('/', -1) + " cannot be read.");
    return document.object();
}

/// A symmetric Hann window, as the model's features were computed with.
std::vector<float> hannWindow(int length) {
    std::vector<float> window(static_cast<size_t>(length));
    // Dividing by `length - 1` makes both ends zero: a length of 5 gives 0, 0.5, 1, 0.5, 0. A
    // length of 1 would divide by zero, which is why `readHyperparameters` asks for a window
    // longer than 1.
    for (int n = 0; n < length; ++n)
        window[size_t(n)] = float(0.5 - 0.5 * std::cos(2 * std::numbers::pi * n / (length - 1)));
    return window;
}

/// The most encoder positions that the engine loads a model with: it refuses one that asks for more. Parakeet TDT asks
/// for these, over six minutes of speech at 80 ms a position, and a hold is heard in pieces of seconds.
constexpr qint32 maxContext = 5'000;

// The model's dimensions as the configuration states them, in the 32-bit integers that the file
// stores. Once `readHyperparameters` has returned them they are within its limits, and
// `checkShapes` then compares them with the weights.
struct Hyperparameters {
    qint32 vocabulary = 0; // without the blank, which follows the last token
    qint32 context = 0;
    qint32 width = 0;
    qint32 heads = 0;
    qint32 layers = 0;
    qint32 melBins = 0;
    qint32 fftSize = 0;
    qint32 windowLength = 0;
    qint32 subsampling = 0;
    qint32 subsamplingChannels = 0;
    qint32 kernel = 0;
    qint32 predictionWidth = 0;
    qint32 predictionLayers = 0;
    QList<qint32> durations;
    qint32 maxSymbols = 0;
};

// A missing or mistyped number reads as 0, which the range checks below refuse, so there is no
// separate test for each key. Only `max_symbols_per_step` may be left out, and then counts as 10.
Result<Hyperparameters> readHyperparameters(const QJsonObject& config, const QJsonObject& processor) {
    const QJsonObject encoder = config["encoder_config"].toObject();
    const QJsonObject features = processor["feature_extractor"].toObject();
    const QJsonArray architectures = config["architectures"].toArray();
    if (!architectures.contains(QJsonValue("ParakeetForTDT")))
        return fail("The speech model's configuration is not Parakeet TDT's.");
    // `vocab_size` counts the blank as well. With 8193 the vocabulary is 8192, and the blank's id
    // must be 8192 too, just after the last token, or the check below fails.
    Hyperparameters h{
        .vocabulary = qint32(config["vocab_size"].toInt() - 1),
        .context = qint32(encoder["max_position_embeddings"].toInt()),
        .width = qint32(encoder["hidden_size"].toInt()),
        .heads = qint32(encoder["num_attention_heads"].toInt()),
        .layers = qint32(encoder["num_hidden_layers"].toInt()),
        .melBins = qint32(encoder["num_mel_bins"].toInt()),
        .fftSize = qint32(features["n_fft"].toInt()),
        .windowLength = qint32(features["win_length"].toInt()),
        .subsampling = qint32(encoder["subsampling_factor"].toInt()),
        .subsamplingChannels = qint32(encoder["subsampling_conv_channels"].toInt()),
        .kernel = qint32(encoder["conv_kernel_size"].toInt()),
        .predictionWidth = qint32(config["decoder_hidden_size"].toInt()),
        .predictionLayers = qint32(config["num_decoder_layers"].toInt()),
        .maxSymbols = qint32(config["max_symbols_per_step"].toInt(10)),
    };
    // An entry that is not an integer becomes -1, which the check below looks for.
    for (const auto& duration : config["durations"].toArray())
        h.durations.append(qint32(duration.toInt(-1)));
    // Beyond plain ranges, these tie values to each other: the width must split evenly among the
    // heads, the mel bins must divide by the subsampling factor, and the window must fit in the
    // transform. The two JSON files must also agree on the number of mel bins, and the sample rate
    // and hop must be the constants above, since neither is written to the file.
    const bool sane =
        h.vocabulary > 0 && h.vocabulary < 1'000'000 && config["blank_token_id"].toInt() == h.vocabulary &&
        h.context > 0 && h.width > 0 && h.heads > 0 && h.width % h.heads == 0 && h.layers > 0 && h.layers <= 256 &&
        h.melBins > 0 && h.melBins == features["feature_size"].toInt() && h.fftSize > 0 && h.fftSize <= 8192 &&
        h.windowLength > 1 && h.windowLength <= h.fftSize && h.subsampling > 0 && h.melBins % h.subsampling == 0 &&
        h.subsamplingChannels > 0 && h.kernel > 0 && h.predictionWidth > 0 && h.predictionLayers > 0 &&
        h.predictionLayers <= 16 && !h.durations.isEmpty() && !h.durations.contains(-1) && h.maxSymbols > 0 &&
        features["sampling_rate"].toInt() == sampleRate && features["hop_length"].toInt() == hopLength;
    if (!sane)
        return fail("The speech model's configuration is not one the engine can run.");
    // Tested apart from the other limits so that the message can give both numbers. Exactly 5000
    // positions still pass.
    if (h.context > maxContext)
        return fail(QString("The speech model's configuration is not one the engine can run: its encoder asks for %1 "
                            "positions, and the engine takes at most %2.")
                        .arg(h.context)
                        .arg(maxContext));
    return h;
}

/// The tensors whose sizes follow from the configuration, each with the shape that it must have: a configuration
/// that disagrees with its weights would make the engine read past them.
Result<> checkShapes(const Hyperparameters& h, const Safetensors& weights) {
    // The joint network has one output for each token, one for the blank and one for each
    // duration: 8192 tokens and 5 durations make 8198.
    const qint64 joint = h.vocabulary + 1 + h.durations.size();
    // The subsampling's output is flattened before its linear layer: 128 mel bins at a factor of 8
    // leave 16, and with 256 channels that gives 4096 inputs. The LSTM's matrix stacks four gates,
    // hence four times the prediction width in rows. For repeated layers, the last index stands
    // for the count.
    const QList<std::pair<QString, QList<qint64>>> expected{
        {"encoder.subsampling.linear.weight", {h.width, qint64(h.melBins) / h.subsampling * h.subsamplingChannels}},
        {"encoder.layers.0.self_attn.bias_u", {h.heads, h.width / h.heads}},
        {"encoder.layers.0.conv.depthwise_conv.weight", {h.width, 1, h.kernel}},
        {QString("encoder.layers.%1.norm_out.weight").arg(h.layers - 1), {h.width}},
        {"decoder.embedding.weight", {h.vocabulary + 1, h.predictionWidth}},
        {QString("decoder.lstm.weight_hh_l%1").arg(h.predictionLayers - 1), {4 * h.predictionWidth, h.predictionWidth}},
        {"encoder_projector.weight", {h.predictionWidth, h.width}},
        {"joint.head.weight", {joint, h.predictionWidth}},
    };
    for (const auto& [name, shape] : expected) {
        const auto* tensor = weights.find(name);
        if (tensor == nullptr || tensor->shape != shape)
            return fail("The speech model's weights do not match its configuration.");
    }
    // The list above proves that the last configured layer exists; this proves that none follows
    // it. With 24 layers, layer 23 must be there and layer 24 must not.
    if (weights.find(QString("encoder.layers.%1.norm_out.weight").arg(h.layers)) != nullptr)
        return fail("The speech model's weights do not match its configuration.");
    return {};
}

/// The tokenizer's pieces in the order of their ids, which must run from 0 without a gap.
Result<QList<QByteArray>> readPieces(const QJsonObject& tokenizer, qint32 count) {
    // `count` leaves out the blank, so a vocabulary that lists it as well has one entry too many
    // and is refused.
    const QJsonObject vocabulary = tokenizer["model"].toObject()["vocab"].toObject();
    if (vocabulary.size() != count)
        return fail("The speech model's tokenizer does not match its configuration.");
    QList<QByteArray> pieces(count);
    for (auto entry = vocabulary.begin(); entry != vocabulary.end(); ++entry) {
        const int id = entry.value().toInt(-1);
        // A slot that already holds bytes means that an id came twice. There are as many entries
        // as slots, so when no id repeats or falls outside the range, none is left over.
        if (id < 0 || id >= count || !pieces[id].isEmpty())
            return fail("The speech model's tokenizer cannot be read.");
        pieces[id] = entry.key().toUtf8();
    }
    return pieces;
}

/// How one hub tensor is written: its engine shape (outermost first), its precision, and for the LSTM the order
/// of its four gates and the bias folded into it.
struct Plan {
    // The engine's name, from `tensorName`, not the one in the safetensors file.
    QString name;
    QList<qint64> shape;
    TensorType type = TensorType::f32;
    bool reorderGates = false;
    // Points into the `Safetensors` index, which must outlive the plan. Null when nothing is to be
    // added.
    const Safetensors::Tensor* addend = nullptr;
};

// Decides by the engine's name and the tensor's shape, without reading any weights. The shape may
// gain or lose dimensions of length 1 but keeps its number of elements, so `writeTensor` can copy
// the data straight through.
Plan planFor(const Safetensors::Tensor& tensor, const QString& name, const Safetensors& weights, Precision precision) {
    Plan plan{.name = name, .shape = tensor.shape};
    const bool isSubsampling = name.startsWith("encoder.pre_encode.conv.");
    // This is the bias of a subsampling convolution: a shape of {256} becomes {1, 256, 1, 1}, one
    // value for each channel.
    if (isSubsampling && plan.shape.size() == 1) {
        plan.shape = {1, plan.shape[0], 1, 1}; // the engine adds it to a 4-dimensional image
    } else if (!isSubsampling) {
        // Drops the dimensions of length 1, so that a depthwise kernel of {1024, 1, 9} becomes
        // {1024, 9}. A scalar has no dimensions at all and would be left with an empty shape, so
        // it is written as one of length 1.
        plan.shape.removeIf([](qint64 dimension) { return dimension == 1; });
        if (plan.shape.isEmpty())
            plan.shape = {1};
    }
    // Matrices in half precision. Vectors, norms, biases, the small convolution kernels stay whole, as the
    // engine reads them.
    const bool isMatrix = plan.shape.size() >= 2 && !name.contains("bias") && !name.contains("norm") &&
                          !isSubsampling && !name.contains("depthwise_conv");
    // Blocks must not straddle rows, so the innermost dimension decides: rows of 640 values make
    // 20 blocks, while rows of 650 do not divide and fall back to 16 bits. One such fallback makes
    // `convert` take the whole file to 16 bits.
    if (isMatrix)
        plan.type = precision == Precision::eightBit && plan.shape.last() % quantizedBlock == 0 ? TensorType::q8
                                                                                                : TensorType::f16;
    if (name.startsWith("decoder.prediction.dec_rnn.lstm.")) {
        plan.reorderGates = true;
        // PyTorch keeps two biases for each LSTM layer, one for the input and one for the hidden
        // state, and adds both into the same sum. One vector holding their sum therefore gives the
        // same result, and `tensorName` drops the input bias on its own.
        if (name.contains(".bias_h_l"))
            plan.addend = weights.find(QString(tensor.name).replace("bias_hh_l", "bias_ih_l"));
    }
    return plan;
}

qsizetype halves(const float* values, qint64 count, char* out);
qsizetype eightBits(const float* values, qint64 count, char* out);

// Writes the number of dimensions, the name's length, the type, the dimensions, the name and then
// the data, with no padding between them. The data is converted a chunk at a time, so memory use
// does not depend on the tensor's size.
void writeTensor(Writer& out, const Safetensors& weights, const Safetensors::Tensor& tensor, const Plan& plan) {
    const QByteArray utf8 = plan.name.toUtf8();
    out.integer(qint32(plan.shape.size()));
    out.integer(qint32(utf8.size()));
    out.integer(qint32(plan.type));
    // Dimensions go out innermost first, the reverse of the hub's order: a shape of {2560, 640} is
    // written as 640, 2560. The data itself needs no transposing.
    for (auto dimension = plan.shape.rbegin(); dimension != plan.shape.rend(); ++dimension)
        out.integer(qint32(*dimension));
    out.bytes(utf8.constData(), utf8.size());

    // PyTorch orders an LSTM's gates input, forget, cell, output; the engine wants the three sigmoid gates together.
    const qint64 count = tensor.count();
    QList<std::pair<qint64, qint64>> runs{{0, count}};
    if (plan.reorderGates) {
        const qint64 gate = count / 4;
        // The gates are stacked along the outermost dimension, so each is one contiguous quarter.
        // For a bias of 2560 values the runs start at 0, 640, 1920 and 1280: the last two quarters
        // change places. The same arithmetic serves matrices, where a quarter is a number of whole
        // rows.
        runs = {{0, gate}, {gate, gate}, {3 * gate, gate}, {2 * gate, gate}};
    }
    // 65536 values are 2048 blocks. The last chunk of a run may be shorter, but is still a
    // multiple of 32 for an eight-bit tensor, because its rows are.
    constexpr qint64 block = 1 << 16; // whole quantized blocks, and the runs start at rows
    std::vector<float> values(block);
    std::vector<float> extra(plan.addend ? block : 0);
    // Room for either packing of a full chunk: 16-bit floats take 131072 bytes, while eight-bit
    // blocks take 65536 bytes and 4096 more for the scales. 32-bit floats bypass this buffer.
    std::vector<char> packed(block * 2 + block / quantizedBlock * 2);
    for (const auto& [start, length] : runs) {
        for (qint64 first = 0; first < length && out.ok; first += block) {
            const qint64 n = std::min(block, length - first);
            weights.read(tensor, start + first, n, values.data());
            // Both biases are read at the same offset, so each gate gets its own addend even
            // though the gates are written in another order.
            if (plan.addend) {
                weights.read(*plan.addend, start + first, n, extra.data());
                for (qint64 i = 0; i < n; ++i)
                    values[size_t(i)] += extra[size_t(i)];
            }
            switch (plan.type) {
            case TensorType::f32: out.bytes(values.data(), qsizetype(n * 4)); break;
            case TensorType::f16: out.bytes(packed.data(), halves(values.data(), n, packed.data())); break;
            case TensorType::q8: out.bytes(packed.data(), eightBits(values.data(), n, packed.data())); break;
            }
        }
    }
}

// Packs floats as 16-bit ones and returns the bytes used, two for each value. Precision is lost
// here, and a magnitude beyond the format's largest, 65504, can turn into infinity. The copy
// through `memcpy` asks no alignment of `out`.
qsizetype halves(const float* values, qint64 count, char* out) {
    for (qint64 i = 0; i < count; ++i) {
        const _Float16 half = _Float16(values[i]);
        std::memcpy(out + i * 2, &half, 2);
    }
    return qsizetype(count * 2);
}

/// Each block of 32 values as a 16-bit scale and 32 signed bytes, the scale mapping the largest magnitude to 127.
qsizetype eightBits(const float* values, qint64 count, char* out) {
    // `count` must be a multiple of 32, since the inner loops take a full block each time. Every
    // block yields 34 bytes, so 64 values return 68.
    char* at = out;
    for (qint64 first = 0; first < count; first += quantizedBlock) {
        float largest = 0;
        for (qint64 i = first; i < first + quantizedBlock; ++i)
            largest = std::max(largest, std::abs(values[i]));
        const float scale = largest / 127;
        // A block of zeros has a scale of 0; an inverse of 0 then avoids the division and stores
        // zeros. Otherwise, with a largest magnitude of 2.54, the scale is 0.02 and the inverse
        // 50, so that -1.0 is stored as -50.
        const float inverse = scale != 0 ? 1 / scale : 0;
        const _Float16 stored = _Float16(scale);
        std::memcpy(at, &stored, 2);
        at += 2;
        // Dividing by the block's own largest magnitude keeps the rounded result between -127 and
        // 127, which fits a signed byte.
        for (qint64 i = first; i < first + quantizedBlock; ++i)
            *at++ = char(std::lround(values[i] * inverse));
    }
    return at - out;
}

} // namespace

// Tries the numbered patterns first, then the fixed prefixes. A name that matches none of them
// also gives nothing, and `convert` then leaves that tensor out without an error.
std::optional<QString> tensorName(const QString& hubName) {
    static const QRegularExpression layer(R"(^encoder\.layers\.(\d+)\.(.+)$)");
    static const QRegularExpression subsampling(R"(^encoder\.subsampling\.layers\.(\d+)\.(weight|bias)$)");
    static const QRegularExpression lstm(R"(^decoder\.lstm\.(weight_ih|weight_hh|bias_hh|bias_ih)_l(\d+)$)");
    if (const auto match = layer.match(hubName); match.hasMatch()) {
        QString inner = match.captured(2);
        // At most one renaming takes effect, as the loop stops at the first prefix that fits. An
        // inner name that fits none is kept: only the listed parts of a layer differ.
        for (const auto& [from, to] : layerRenames()) {
            if (inner.startsWith(from)) {
                inner = to + inner.mid(from.size());
                break;
            }
        }
        return "encoder.layers." + match.captured(1) + '.' + inner;
    }
    if (const auto match = subsampling.match(hubName); match.hasMatch())
        return "encoder.pre_encode.conv." + match.captured(1) + '.' + match.captured(2);
    if (const auto match = lstm.match(hubName); match.hasMatch()) {
        const QString kind = match.captured(1);
        // Dropped here because `planFor` finds it again by its hub name and adds it to the hidden
        // bias.
        if (kind == "bias_ih")
            return std::nullopt;
        // The hidden bias takes a name for the sum: "decoder.lstm.bias_hh_l1" becomes
        // "decoder.prediction.dec_rnn.lstm.bias_h_l1". The two weight matrices keep their kind.
        return "decoder.prediction.dec_rnn.lstm." + (kind == "bias_hh" ? QString("bias_h") : kind) + "_l" +
               match.captured(2);
    }
    static const QHash<QString, QString> prefixes{
        {"encoder.subsampling.linear.", "encoder.pre_encode.out."},
        {"decoder.embedding.", "decoder.prediction.embed."},
        {"decoder.decoder_projector.", "joint.pred."},
        {"encoder_projector.", "joint.enc."},
        {"joint.head.", "joint.joint_net.2."},
    };
    // A hash is walked in no particular order, which does no harm while no key is the beginning of
    // another. A new prefix has to keep to that.
    for (auto prefix = prefixes.begin(); prefix != prefixes.end(); ++prefix) {
        if (hubName.startsWith(prefix.key()))
            return prefix.value() + hubName.mid(prefix.key().size());
    }
    return std::nullopt;
}

// All inputs are read and checked before the target is opened, so a folder that does not fit
// together fails without touching an existing model.
Result<> convert(const QString& folder, const QString& target, Precision precision) {
    const auto config = readJson(folder + "/config.json");
    if (!config)
        return fail(config.error());
    const auto processor = readJson(folder + "/processor_config.json");
    if (!processor)
        return fail(processor.error());
    const auto tokenizer = readJson(folder + "/tokenizer.json");
    if (!tokenizer)
        return fail(tokenizer.error());
    const auto h = readHyperparameters(*config, *processor);
    if (!h)
        return fail(h.error());
    const auto pieces = readPieces(*tokenizer, h->vocabulary);
    if (!pieces)
        return fail(pieces.error());
    const auto weights = Safetensors::open(folder + "/model.safetensors");
    if (!weights)
        return fail(weights.error());
    if (const auto shapes = checkShapes(*h, *weights); !shapes)
        return shapes;

    // The engine gives all matrices one type: where one cannot be cut in blocks, they all stay 16-bit.
    std::vector<std::pair<const Safetensors::Tensor*, Plan>> plans;
    // The plans point at the tensors inside `weights`, which stays in place until the end of this
    // function. They keep the order of the index, and the tensors are written in that order.
    for (const auto& tensor : weights->tensors()) {
        if (const auto name = tensorName(tensor.name))
            plans.emplace_back(&tensor, planFor(tensor, *name, *weights, precision));
    }
    // With half precision chosen this changes nothing. With eight bits, a single 16-bit plan is
    // enough to switch the others, and `precision` changes with them because the file type below
    // is taken from it.
    if (std::ranges::any_of(plans, [](const auto& plan) { return plan.second.type == TensorType::f16; })) {
        precision = Precision::half;
        for (auto& [tensor, plan] : plans)
            plan.type = plan.type == TensorType::q8 ? TensorType::f16 : plan.type;
    }

    QSaveFile file(target);
    // The permissions are set before the first byte is written, so the content is at no time open
    // to other users through this file.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return fail("The speech model cannot be written: " + file.errorString());
    Writer out{file};
    out.integer(magic);
    // An eight-bit file is marked 7 + 2000 = 2007, a 16-bit one plainly 1.
    const qint32 fileType =
        precision == Precision::eightBit ? qint32(FileType::q8) + quantizationVersion : qint32(FileType::f16);
    // Nothing in the file labels these values, so their order is the format. The number of
    // durations is among them because the durations themselves follow later without a count.
    for (const qint32 value : {h->vocabulary, h->context, h->width, h->heads, h->layers, h->melBins, fileType,
                               h->fftSize, h->subsampling, h->subsamplingChannels, h->kernel, h->predictionWidth,
                               h->predictionLayers, qint32(h->durations.size()), h->maxSymbols})
        out.integer(value);

    out.integer(h->melBins);
    // A real transform of n samples has n / 2 + 1 distinct frequencies: 257 for a size of 512.
    // This and the line before give the filter table's two dimensions.
    out.integer(1 + h->fftSize / 2);
    out.floats(WhisperModelFile::melFilters(h->melBins, h->fftSize, sampleRate));
    out.integer(h->windowLength);
    out.floats(hannWindow(h->windowLength));
    for (const qint32 duration : h->durations)
        out.integer(duration);

    // The blank has no piece, so this equals the vocabulary in the header. Each piece carries its
    // length in bytes, not characters, and no terminator.
    out.integer(qint32(pieces->size()));
    for (const QByteArray& piece : *pieces) {
        out.integer(qint32(piece.size()));
        out.bytes(piece.constData(), piece.size());
    }

    for (const auto& [tensor, plan] : plans)
        writeTensor(out, *weights, *tensor, plan);
    // `ok` stands for all the writes above. When it is false, `commit` is not called and the
    // temporary file is discarded; the target is replaced only by a successful commit.
    if (!out.ok || !file.commit())
        return fail("The speech model cannot be written: " + file.errorString());
    return {};
}

} // namespace ParakeetModelFile
