/*
 * Turns a downloaded Whisper model (JSON configuration, JSON vocabulary and safetensors weights)
 * into the single binary file that whisper.cpp loads. `convert` drives it: it reads the three
 * inputs, lets `hyperparameters` check them against each other, and opens the output only once
 * they agree. It then writes the magic number, eleven sizes, the mel filters, the vocabulary and
 * the weights in that fixed order, which is the order in which `ModelCheck` walks such a file. One
 * `Writer` goes through these steps and remembers a failed write until the end, where the
 * temporary file either replaces the target or is dropped.
 */
#include "Platform/Recognizer/WhisperModelFile.h"

#include "Platform/Recognizer/Safetensors.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace WhisperModelFile {
namespace {

constexpr qint32 magic = 0x67676d6c; // "ggml"
constexpr int sampleRate = 16'000;
// Gives 1 + 400 / 2 = 201 frequencies for each row of the filter bank.
constexpr int fftSize = 400;

// Holds two kinds of key for `tensorName`. Inside a layer the key is the part between the layer's
// number and the final "weight" or "bias"; elsewhere it is the whole name after "model.". A
// missing key of the first kind drops the tensor, while one of the second kind leaves its name as
// it is.
const QHash<QString, QString>& renamed() {
    static const QHash<QString, QString> table{
        {"self_attn.k_proj", "attn.key"},
        {"self_attn.q_proj", "attn.query"},
        {"self_attn.v_proj", "attn.value"},
        {"self_attn.out_proj", "attn.out"},
        {"self_attn_layer_norm", "attn_ln"},
        {"encoder_attn.k_proj", "cross_attn.key"},
        {"encoder_attn.q_proj", "cross_attn.query"},
        {"encoder_attn.v_proj", "cross_attn.value"},
        {"encoder_attn.out_proj", "cross_attn.out"},
        {"encoder_attn_layer_norm", "cross_attn_ln"},
        {"fc1", "mlp.0"},
        {"fc2", "mlp.2"},
        {"final_layer_norm", "mlp_ln"},
        {"encoder.layer_norm.bias", "encoder.ln_post.bias"},
        {"encoder.layer_norm.weight", "encoder.ln_post.weight"},
        {"encoder.embed_positions.weight", "encoder.positional_embedding"},
        {"decoder.layer_norm.bias", "decoder.ln.bias"},
        {"decoder.layer_norm.weight", "decoder.ln.weight"},
        {"decoder.embed_positions.weight", "decoder.positional_embedding"},
        {"decoder.embed_tokens.weight", "decoder.token_embedding.weight"},
    };
    return table;
}

/// GPT-2's vocabulary spells each byte as a printable character; this undoes that.
QHash<char32_t, char> bytesOfCharacters() {
    QHash<char32_t, char> table;
    // Bytes that are not printable take the characters from 256 upwards in byte order, so the loop
    // must run from 0 up. Bytes 0 to 32 become 256 to 288, which makes a space U+0120, and byte
    // 127 follows as 289.
    char32_t next = 256;
    for (int byte = 0; byte < 256; ++byte) {
        const bool printable = (byte >= '!' && byte <= '~') || (byte >= 0xA1 && byte <= 0xAC) || byte >= 0xAE;
        // `next` advances only for a byte that is not printable, since the other branch of the
        // conditional is not evaluated.
        table.insert(printable ? char32_t(byte) : next++, char(byte));
    }
    return table;
}

// Once a write fails, `ok` stays false and later calls write nothing, so callers can write a whole
// section and look at `ok` afterwards.
struct Writer {
    QSaveFile& file;
    bool ok = true;

    void bytes(const void* data, qsizetype size) {
        ok = ok && file.write(static_cast<const char*>(data), size) == size;
    }
    // Four bytes in the machine's own byte order, as `ModelCheck` reads them back.
    void integer(qint32 value) { bytes(&value, sizeof value); }
};

Result<QJsonObject> readJson(const QString& path) {
    // Whisper's vocabulary takes under a megabyte.
    constexpr qint64 largestJson = 64 << 20;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail("The speech model's " + path.section('/', -1) + " is missing.");
    if (file.size() > largestJson)
        return fail("The speech model's " + path.section('/', -1) + " is too large to be Whisper's.");
    const auto document = QJsonDocument::fromJson(file.read(largestJson));
    // False for text that is not JSON as well as for an array, so both end here.
    if (!document.isObject())
        return fail("The speech model's " + path.section('/', -1) + " cannot be read.");
    return document.object();
}

/// The model's sizes, each as its weights have it. The configuration says them too, and a model whose configuration
/// says otherwise is refused before anything is made of it.
struct Sizes {
    qint32 vocabulary = 0;
    qint32 width = 0;
    qint32 melBins = 0;
    qint32 audioPositions = 0;
    qint32 textPositions = 0;
    qint32 encoderLayers = 0;
    qint32 decoderLayers = 0;
    // No shape tells the number of heads, so these two come from the configuration alone.
    qint32 encoderHeads = 0;
    qint32 decoderHeads = 0;
};

/// How many layers the weights have under `prefix` ("model.encoder.layers."), or nothing when they are not numbered
/// from 0 without a gap.
std::optional<qint32> layerCount(const std::vector<Safetensors::Tensor>& tensors, const QString& prefix) {
    // A layer has several tensors, so its number turns up repeatedly; the set counts it once.
    QSet<int> layers;
    for (const Safetensors::Tensor& tensor : tensors) {
        if (!tensor.name.startsWith(prefix))
            continue;
        bool isNumber = false;
        // "model.encoder.layers.11.fc1.weight" leaves "11.fc1.weight" after the prefix, and its
        // first section is 11.
        const int layer = tensor.name.mid(prefix.size()).section('.', 0, 0).toInt(&isNumber);
        if (!isNumber || layer < 0)
            return std::nullopt;
        layers.insert(layer);
    }
    // With n different numbers, none below 0, there is no gap exactly when 0 to n - 1 are all
    // present: {0, 1, 3} fails at 2. No matching tensor gives 0 rather than nothing, which the
    // caller must refuse itself.
    for (int layer = 0; layer < layers.size(); ++layer) {
        if (!layers.contains(layer))
            return std::nullopt;
    }
    return qint32(layers.size());
}

Result<Sizes> hyperparameters(const QJsonObject& config, const Safetensors& weights) {
    // A missing tensor gives an empty shape, which the dimension check below turns into a failure
    // before any element is read.
    const auto shape = [&weights](const char* name) {
        const auto* found = weights.find(name);
        return found == nullptr ? QList<qint64>() : found->shape;
    };
    const QList<qint64> convolution = shape("model.encoder.conv1.weight");
    const QList<qint64> tokens = shape("model.decoder.embed_tokens.weight");
    const QList<qint64> audioPositions = shape("model.encoder.embed_positions.weight");
    const QList<qint64> textPositions = shape("model.decoder.embed_positions.weight");
    const auto encoderLayers = layerCount(weights.tensors(), "model.encoder.layers.");
    const auto decoderLayers = layerCount(weights.tensors(), "model.decoder.layers.");
    if (convolution.size() != 3 || tokens.size() != 2 || audioPositions.size() != 2 || textPositions.size() != 2 ||
        !encoderLayers || !decoderLayers || *encoderLayers == 0 || *decoderLayers == 0)
        return fail("The speech model's weights are not Whisper's.");

    Sizes sizes;
    // Each size is the one the weights have; the configuration may leave one out, but not say another.
    const auto size = [&config](const char* key, qint64 actual, qint32& target) -> Result<> {
        const QJsonValue said = config.value(key);
        // A value that is present but not a number becomes -1 here and can never equal a positive
        // size, so it is refused; only an absent key passes unchecked. The upper bound keeps the
        // cast below exact.
        if (actual <= 0 || actual > std::numeric_limits<qint32>::max() ||
            (!said.isUndefined() && said.toDouble(-1) != double(actual)))
            return fail(QString("The speech model's configuration does not match its weights: %1 is %2, where the "
                                "weights have %3.")
                            .arg(key, said.isDouble() ? QString::number(said.toDouble(), 'g', 12) : QString("wrong"))
                            .arg(actual));
        target = qint32(actual);
        return {};
    };
    // All seven calls run while the list is built, before the loop looks at the first outcome. The
    // first failure in the list is the one reported.
    for (const auto& outcome :
         {size("d_model", convolution[0], sizes.width), size("num_mel_bins", convolution[1], sizes.melBins),
          size("vocab_size", tokens[0], sizes.vocabulary),
          size("max_source_positions", audioPositions[0], sizes.audioPositions),
          size("max_target_positions", textPositions[0], sizes.textPositions),
          size("encoder_layers", *encoderLayers, sizes.encoderLayers),
          size("decoder_layers", *decoderLayers, sizes.decoderLayers)}) {
        if (!outcome)
            return fail(outcome.error());
    }
    // Needs `sizes.width` from the checks above. The tables have a row for each token or position,
    // and each row must be as wide as the model.
    if (tokens[1] != sizes.width || audioPositions[1] != sizes.width || textPositions[1] != sizes.width)
        return fail("The speech model's weights are not Whisper's.");
    // The heads share the width, so each has a whole part of it.
    for (const auto& [key, target] : {std::pair("encoder_attention_heads", &sizes.encoderHeads),
                                      std::pair("decoder_attention_heads", &sizes.decoderHeads)}) {
        const double heads = config.value(key).toDouble(0);
        // The order matters: the bounds come first, so that the cast fits and the remainder never
        // divides by zero. A missing key counts as 0 heads and is refused. A width of 384 takes 6
        // heads of 64, but not 5, which would leave 4 over.
        if (heads < 1 || heads > sizes.width || heads != std::floor(heads) || sizes.width % qint32(heads) != 0)
            return fail(QString("The speech model's configuration gives %1 attention heads, which cannot share a "
                                "width of %2.")
                            .arg(config.value(key).toDouble(0))
                            .arg(sizes.width));
        *target = qint32(heads);
    }
    return sizes;
}

// Writes one tensor as a header (number of dimensions, name length, type, dimensions, name)
// followed by its values. `ModelCheck` steps over tensors by these fields, so the shape and type
// must match the bytes that follow.
void writeTensor(Writer& out, const QString& name, const Safetensors& weights, const Safetensors::Tensor& tensor) {
    QList<qint64> shape = tensor.shape;
    shape.removeIf([](qint64 dimension) { return dimension == 1; });
    // These two biases are written with two dimensions: [384] becomes [384, 1], and goes out as 1,
    // 384. They would then pass for matrices, so the test for half precision has to leave them out
    // by name.
    const bool isConvolutionBias = name == "encoder.conv1.bias" || name == "encoder.conv2.bias";
    if (isConvolutionBias)
        shape.append(1);
    // Matrices in half precision; vectors and the position tables stay whole, as the engine expects.
    const bool half = shape.size() >= 2 && !isConvolutionBias && !name.endsWith("positional_embedding");
    const QByteArray utf8 = name.toUtf8();
    out.integer(qint32(shape.size()));
    out.integer(qint32(utf8.size()));
    // 1 stands for 16-bit floats and 0 for 32-bit ones, as in `ModelCheck`'s `blockOf`.
    out.integer(half ? 1 : 0);
    // ggml names the fastest-running dimension first, the reverse of safetensors: [51865, 384] is
    // written as 384, 51865. The values themselves keep their order.
    for (auto dimension = shape.rbegin(); dimension != shape.rend(); ++dimension)
        out.integer(qint32(*dimension));
    out.bytes(utf8.constData(), utf8.size());

    const qint64 count = tensor.count();
    constexpr qint64 block = 1 << 16;
    std::vector<float> values(block);
    std::vector<_Float16> halves(half ? block : 0);
    // Works through 65,536 values at a time, so memory stays bounded however large the tensor is.
    // 70,000 values take one full block and one of 4,464. A failed write ends the loop early.
    for (qint64 first = 0; first < count && out.ok; first += block) {
        const qint64 n = std::min(block, count - first);
        weights.read(tensor, first, n, values.data());
        if (half) {
            std::ranges::transform(values.begin(), values.begin() + n, halves.begin(),
                                   [](float value) { return _Float16(value); });
            out.bytes(halves.data(), qsizetype(n * 2));
        } else {
            out.bytes(values.data(), qsizetype(n * 4));
        }
    }
}

} // namespace

std::vector<float> melFilters(int bins, int fftSize, int sampleRate) {
    // Linear up to 1000 Hz, which is mel 1000 / (200 / 3) = 15, and logarithmic above, with 27
    // mels for each factor of 6.4, so 6400 Hz is mel 42. Both branches give 15 at 1000 Hz. `toHz`
    // is the inverse and must keep the same constants.
    const auto toMel = [](double hz) {
        constexpr double linearStep = 200.0 / 3;
        constexpr double logStart = 1000.0 / linearStep;
        const double logStep = std::log(6.4) / 27.0;
        return hz >= 1000 ? logStart + std::log(hz / 1000) / logStep : hz / linearStep;
    };
    const auto toHz = [](double mel) {
        constexpr double linearStep = 200.0 / 3;
        constexpr double logStart = 1000.0 / linearStep;
        const double logStep = std::log(6.4) / 27.0;
        return mel >= logStart ? 1000 * std::exp(logStep * (mel - logStart)) : mel * linearStep;
    };
    const int frequencies = 1 + fftSize / 2;
    const double top = toMel(sampleRate / 2.0);
    // Points evenly spaced in mel, two more than there are bins: triangle i starts at edge i,
    // peaks at i + 1 and ends at i + 2, so neighbours overlap.
    std::vector<double> edges(bins + 2);
    for (int i = 0; i < bins + 2; ++i)
        edges[i] = toHz(top * i / (bins + 1));
    std::vector<float> filters(size_t(bins) * frequencies);
    for (int bin = 0; bin < bins; ++bin) {
        // A triangle of height 1 has half its base as area, so this factor brings the area to 1: a
        // base of 100 Hz gets a peak of 0.02.
        const double area = 2.0 / (edges[bin + 2] - edges[bin]);
        for (int k = 0; k < frequencies; ++k) {
            // At 16,000 Hz and a transform of 400, frequency k lies at 40 * k Hz.
            const double hz = double(sampleRate) / 2 * k / (frequencies - 1);
            const double rising = (hz - edges[bin]) / (edges[bin + 1] - edges[bin]);
            const double falling = (edges[bin + 2] - hz) / (edges[bin + 2] - edges[bin + 1]);
            // Inside the triangle the lower slope counts; outside it one of the two is negative,
            // and the maximum makes that 0.
            filters[size_t(bin) * frequencies + k] = float(std::max(0.0, std::min(rising, falling)) * area);
        }
    }
    return filters;
}

std::optional<QString> tensorName(const QString& hubName) {
    if (!hubName.startsWith("model."))
        return std::nullopt; // the output projection repeats the token table
    QStringList parts = hubName.mid(6).split('.');
    // "encoder.layers.0.fc1.weight" has five parts: `inner` is what lies between the number and
    // the last part, here "fc1", and the result is "encoder.blocks.0.mlp.0.weight". Attention
    // names have six parts, and `inner` then joins two, as in "self_attn.k_proj".
    if (parts.size() >= 5 && parts[1] == "layers") {
        const QString inner = parts.mid(3, parts.size() - 4).join('.');
        const auto mapped = renamed().constFind(inner);
        if (mapped == renamed().constEnd())
            return std::nullopt;
        return QStringList{parts[0], "blocks", parts[2], *mapped, parts.last()}.join('.');
    }
    const QString name = parts.join('.');
    return renamed().value(name, name);
}

Result<> convert(const QString& folder, const QString& target) {
    const auto config = readJson(folder + "/config.json");
    if (!config)
        return fail(config.error());
    const auto vocabulary = readJson(folder + "/vocab.json");
    if (!vocabulary)
        return fail(vocabulary.error());
    const auto weights = Safetensors::open(folder + "/model.safetensors");
    if (!weights)
        return fail(weights.error());

    const auto sizes = hyperparameters(*config, *weights);
    if (!sizes)
        return fail(sizes.error());
    // Whisper's weights are all floats; a table of integers would be written as though it were one.
    if (std::ranges::any_of(weights->tensors(), [](const Safetensors::Tensor& tensor) {
            // A tensor of integers that has no engine name is let through, since it is not
            // written.
            return tensor.type == "I64" && tensorName(tensor.name);
        }))
        return fail("The speech model's weights are not Whisper's.");
    const qint32 melBins = sizes->melBins;
    for (auto token = vocabulary->begin(); token != vocabulary->end(); ++token) {
        // An id that is not a whole number becomes -1 and is refused along with those outside the
        // token table.
        if (const int id = token.value().toInt(-1); id < 0 || id >= sizes->vocabulary)
            return fail("The speech model's vocabulary does not match its weights.");
    }

    // The target is replaced only by `commit` at the end, so each earlier return leaves a model
    // already there as it was. Permissions are narrowed before the first byte is written.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return fail("The speech model cannot be written: " + file.errorString());
    Writer out{file};
    out.integer(magic);
    // The order is the format. The width stands twice, once for the encoder and once for the
    // decoder, and the mel bins come tenth, where `ModelCheck` compares them with the count that
    // opens the filters.
    for (const qint32 value :
         {sizes->vocabulary, sizes->audioPositions, sizes->width, sizes->encoderHeads, sizes->encoderLayers,
          sizes->textPositions, sizes->width, sizes->decoderHeads, sizes->decoderLayers, melBins, qint32(1)})
        out.integer(value);

    const auto filters = melFilters(melBins, fftSize, sampleRate);
    out.integer(melBins);
    out.integer(1 + fftSize / 2);
    out.bytes(filters.data(), qsizetype(filters.size() * sizeof(float)));

    std::vector<std::pair<int, QByteArray>> tokens;
    const auto decoder = bytesOfCharacters();
    for (auto token = vocabulary->begin(); token != vocabulary->end(); ++token) {
        QByteArray bytes;
        // Undoes the spelling one character at a time, so that U+0120 followed by "the" becomes "
        // the". A character outside the table becomes a question mark.
        for (const char32_t character : token.key().toUcs4())
            bytes.append(decoder.value(character, '?'));
        tokens.emplace_back(token.value().toInt(), bytes);
    }
    // The file carries no ids, only each token's length and bytes, so the order has to convey
    // them. The JSON object iterates by key, not by id.
    std::ranges::sort(tokens, {}, &std::pair<int, QByteArray>::first);
    out.integer(qint32(tokens.size()));
    for (const auto& [id, bytes] : tokens) {
        out.integer(qint32(bytes.size()));
        out.bytes(bytes.constData(), bytes.size());
    }

    int written = 0;
    for (const Safetensors::Tensor& tensor : weights->tensors()) {
        if (const auto name = tensorName(tensor.name)) {
            writeTensor(out, *name, *weights, tensor);
            ++written;
        }
    }
    if (written == 0)
        return fail("The speech model's weights are not Whisper's.");
    // `commit` is not reached after a failed write, and the temporary file is then discarded with
    // `file`.
    if (!out.ok || !file.commit())
        return fail("The speech model cannot be written: " + file.errorString());
    return {};
}

} // namespace WhisperModelFile
