#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>

/// The fuzzer's bytes. The first byte, where there is one, chooses how they are split, so that every parser that
/// reads a stream also sees its input arrive in pieces.
struct FuzzInput {
    FuzzInput(const uint8_t* data, size_t size) : bytes(reinterpret_cast<const char*>(data), qsizetype(size)) {}

    QByteArrayView bytes;

    QString text() const { return QString::fromUtf8(bytes); }

    /// A piece length from 1 to 16, and the rest.
    std::pair<qsizetype, QByteArrayView> split() const {
        if (bytes.isEmpty())
            return {1, bytes};
        return {qsizetype(uint8_t(bytes[0]) % 16 + 1), bytes.sliced(1)};
    }

    /// Two texts, at the first line break: a request and its reply.
    std::pair<QString, QString> promptAndReply() const {
        const QString all = text();
        const qsizetype end = all.indexOf('\n');
        return end < 0 ? std::pair{all, QString()} : std::pair{all.first(end), all.sliced(end + 1)};
    }
};
