/*
 * Small safetensors files are put together byte by byte, written into the sandbox and opened, so
 * that each rule of the reader meets a file made for it. One test reads four types of number back
 * as floats; the other expects refusals with exact messages. Both take their bytes from one helper
 * that checks nothing, so a header can claim what its data does not hold.
 */
#include "Platform/Recognizer/Safetensors.h"
#include "TestSupport/Testing.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

namespace {

/// A safetensors file: its length, its JSON header, then `data`.
QByteArray file(const QByteArray& header, const QByteArray& data) {
    QByteArray bytes(8, '\0');
    const quint64 size = quint64(header.size());
    std::memcpy(bytes.data(), &size, 8);
    return bytes + header + data;
}

// Puts the low byte of each half first whatever the machine's own order, so 0x3c00 becomes the
// bytes 00 3c.
QByteArray littleEndian(std::initializer_list<quint16> halves) {
    QByteArray bytes;
    for (const quint16 half : halves)
        bytes.append(char(half & 0xff)).append(char(half >> 8));
    return bytes;
}

TEST(Safetensors, ReadsEachTypeAsFloats) {
    const qint64 three = -3;
    const float half = 0.5F;
    // The parts take 4, 4, 2 and 8 bytes, 18 in all, and the data_offsets below must follow them.
    // As half floats 0x3c00 is 1 and 0xc000 is -2; 0x3f80 is the upper half of the float 1.0,
    // which is all that BF16 keeps.
    const QByteArray data = QByteArray(reinterpret_cast<const char*>(&half), 4) + littleEndian({0x3c00, 0xc000}) +
                            littleEndian({0x3f80}) + QByteArray(reinterpret_cast<const char*>(&three), 8);
    const QString path = Sandbox::write("ok.safetensors", file(R"({"__metadata__": {"format": "pt"},
        "a": {"dtype": "F32", "shape": [1], "data_offsets": [0, 4]},
        "b": {"dtype": "F16", "shape": [2, 1], "data_offsets": [4, 8]},
        "c": {"dtype": "BF16", "shape": [1], "data_offsets": [8, 10]},
        "d": {"dtype": "I64", "shape": [], "data_offsets": [10, 18]}})",
                                                               data));
    const auto weights = Safetensors::open(path);
    ASSERT_TRUE(weights) << weights.error().message.toStdString();
    ASSERT_EQ(weights->tensors().size(), 4U);
    EXPECT_EQ(weights->find("b")->shape, QList<qint64>({2, 1}));
    EXPECT_EQ(weights->find("__metadata__"), nullptr);
    float values[2] = {};
    // Reading b from its element 1 must skip the 1.0 before it and give -2.0. The empty shape of d
    // still means one value.
    for (const auto& [name, first, count, expected] :
         {std::tuple{"a", 0, 1, 0.5F}, {"b", 1, 1, -2.0F}, {"c", 0, 1, 1.0F}, {"d", 0, 1, -3.0F}}) {
        weights->read(*weights->find(name), first, count, values);
        EXPECT_EQ(values[0], expected) << name;
    }
}

TEST(Safetensors, RefusesAHeaderThatDoesNotDescribeTheFilesOwnBytes) {
    const QByteArray data(16, '\0');
    const auto tensor = [](const char* fields) { return QByteArray(R"({"t": {)") + fields + "}}"; };
    // The 0xff makes the second file claim a header of 255 bytes where two follow. The offsets -8
    // to 0 span just the 8 bytes that two floats need, so their length alone would not give them
    // away. The wrapping shape works because its first two sizes multiply to 2^62 + 1, and four
    // times that is 2^64 + 4.
    const struct {
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {QByteArray(5, '\0'), "The speech model's weights are cut short."},
        {file("{}", {}).replace(0, 1, "\xff"), "The speech model's weights are cut short."},
        {file("[1, 2]", data), "The speech model's weights cannot be read."},
        {file(tensor(R"("dtype": "I8", "shape": [16], "data_offsets": [0, 16])"), data),
         "The speech model's weights cannot be read."},
        // more bytes than the file has, or fewer than the shape needs
        {file(tensor(R"("dtype": "F32", "shape": [8], "data_offsets": [0, 32])"), data),
         "The speech model's weights cannot be read."},
        {file(tensor(R"("dtype": "F32", "shape": [4], "data_offsets": [0, 8])"), data),
         "The speech model's weights cannot be read."},
        {file(tensor(R"("dtype": "F32", "shape": [2], "data_offsets": [-8, 0])"), data),
         "The speech model's weights cannot be read."},
        {file(tensor(R"("dtype": "F32", "shape": [4], "data_offsets": [9223372036854775800, 9223372036854775807])"),
              data),
         "The speech model's weights cannot be read."},
        // a shape of 2^64 + 4 floats, which wraps round to the four that the bytes hold
        {file(tensor(R"("dtype": "F32", "shape": [2147549185, 2147418113, 4], "data_offsets": [0, 16])"), data),
         "The speech model's weights cannot be read."},
        {file(tensor(R"("dtype": "F32", "shape": [-4], "data_offsets": [0, 16])"), data),
         "The speech model's weights cannot be read."},
    };
    for (const auto& [bytes, message] : cases) {
        const auto opened = Safetensors::open(Sandbox::write("bad.safetensors", bytes));
        EXPECT_EQ(opened, fail(message)) << bytes.left(120).toStdString();
    }
    EXPECT_EQ(Safetensors::open(Sandbox::path("missing.safetensors")), fail("The speech model's weights are missing."));
}

} // namespace
