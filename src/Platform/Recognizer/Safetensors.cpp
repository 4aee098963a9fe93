/*
 * Indexes a safetensors file, which is an 8-byte header length, a JSON header and then the
 * tensors' bytes, and hands out its elements as floats. `open` maps the file and checks each
 * entry's type, shape and byte range against the file's size. `read` repeats none of this, so it
 * must be given a tensor from the same object's index. The mapping lives as long as the `QFile`
 * that the object owns.
 */
#include "Platform/Recognizer/Safetensors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <bit>
#include <cstring>

namespace {

// Bytes for each element, or 0 for a type that is not supported. `open` refuses a 0, so `read`
// meets only these four types.
int widthOf(const QString& type) {
    if (type == "F32")
        return 4;
    if (type == "F16" || type == "BF16")
        return 2;
    return type == "I64" ? 8 : 0;
}

} // namespace

// An empty shape is a scalar and counts as one element.
qint64 Safetensors::Tensor::count() const {
    qint64 total = 1;
    for (const qint64 dimension : shape)
        total *= dimension;
    return total;
}

Result<Safetensors> Safetensors::open(const QString& path) {
    Safetensors result;
    // Kept on the heap so that the file, and with it the mapping, stays put when the result is
    // moved to the caller.
    result.m_file = std::make_unique<QFile>(path);
    if (!result.m_file->open(QIODevice::ReadOnly))
        return fail("The speech model's weights are missing.");
    const qint64 size = result.m_file->size();
    if (size < 8)
        return fail("The speech model's weights are cut short.");
    result.m_data = result.m_file->map(0, size);
    if (result.m_data == nullptr)
        return fail("The speech model's weights cannot be read.");
    quint64 headerSize = 0;
    std::memcpy(&headerSize, result.m_data, 8);
    // The length comes from the file, so it is held to the bytes that follow it and to 100 MiB
    // before anything is parsed.
    if (headerSize > quint64(size - 8) || headerSize > (100U << 20))
        return fail("The speech model's weights are cut short.");
    const auto header = QJsonDocument::fromJson(
        QByteArray::fromRawData(reinterpret_cast<const char*>(result.m_data + 8), qsizetype(headerSize)));
    if (!header.isObject())
        return fail("The speech model's weights cannot be read.");
    const qint64 base = 8 + qint64(headerSize);
    const QJsonObject index = header.object();
    for (auto entry = index.begin(); entry != index.end(); ++entry) {
        if (entry.key() == "__metadata__")
            continue;
        const QJsonObject fields = entry.value().toObject();
        Tensor tensor{.name = entry.key(), .type = fields["dtype"].toString()};
        qint64 count = 1;
        for (const auto& dimension : fields["shape"].toArray()) {
            const qint64 length = dimension.toInteger(-1);
            if (length < 0 || length > (qint64(1) << 32) || __builtin_mul_overflow(count, length, &count))
                return fail("The speech model's weights cannot be read.");
            tensor.shape.append(length);
        }
        const QJsonArray offsets = fields["data_offsets"].toArray();
        // Offsets count from the end of the header. A missing one reads as -1 and is refused
        // below.
        const qint64 first = offsets[0].toInteger(-1);
        const qint64 last = offsets[1].toInteger(-1);
        const int width = widthOf(tensor.type);
        qint64 bytes = 0;
        // The range must be exactly as long as the shape and type imply: F16 with a shape of {4,
        // 8} needs 64 bytes. `count` was multiplied with overflow checks, so a huge shape cannot
        // wrap around to a small size.
        if (width == 0 || __builtin_mul_overflow(count, width, &bytes) || first < 0 || last > size - base ||
            last - first != bytes)
            return fail("The speech model's weights cannot be read.");
        tensor.begin = base + first;
        tensor.end = base + last;
        result.m_tensors.push_back(std::move(tensor));
    }
    return result;
}

const Safetensors::Tensor* Safetensors::find(const QString& name) const {
    const auto found = std::ranges::find(m_tensors, name, &Tensor::name);
    return found == m_tensors.end() ? nullptr : &*found;
}

// The caller keeps `first + count` within the tensor's count and gives `out` room for `count`
// floats.
void Safetensors::read(const Tensor& tensor, qint64 first, qint64 count, float* out) const {
    const uchar* at = m_data + tensor.begin + first * widthOf(tensor.type);
    if (tensor.type == "F32") {
        std::memcpy(out, at, size_t(count) * 4);
    } else if (tensor.type == "I64") {
        for (qint64 i = 0; i < count; ++i) {
            qint64 value = 0;
            std::memcpy(&value, at + i * 8, 8);
            out[i] = float(value);
        }
    } else {
        const bool isBrain = tensor.type == "BF16";
        for (qint64 i = 0; i < count; ++i) {
            quint16 half = 0;
            std::memcpy(&half, at + i * 2, 2);
            // BF16 is the upper half of a 32-bit float, so shifting restores it: 0x3F80 becomes
            // 0x3F800000, which is 1.0.
            out[i] = isBrain ? std::bit_cast<float>(quint32(half) << 16) : float(std::bit_cast<_Float16>(half));
        }
    }
}
