#pragma once

#include "Support/Result.h"

#include <QFile>
#include <QString>

#include <vector>

/// A safetensors file, mapped rather than read: a model of several gigabytes costs the page cache, not the
/// process's own memory, and only the tensor being copied is touched.
class Safetensors {
public:
    struct Tensor {
        QString name;
        QString type; ///< "F32", "F16", "BF16" or "I64"
        QList<qint64> shape;
        qint64 begin = 0; ///< byte offsets in the file
        qint64 end = 0;

        qint64 count() const;
    };

    /// Opens and indexes the file; a header that does not describe the file's own bytes is refused.
    static Result<Safetensors> open(const QString& path);

    const std::vector<Tensor>& tensors() const { return m_tensors; }
    const Tensor* find(const QString& name) const;

    /// Elements `first` to `first + count` of `tensor`, as floats.
    void read(const Tensor& tensor, qint64 first, qint64 count, float* out) const;

private:
    std::unique_ptr<QFile> m_file;
    const uchar* m_data = nullptr;
    std::vector<Tensor> m_tensors;
};
