#pragma once

#include "Support/Result.h"

#include <QString>

#include <optional>

/// The model hub serves Parakeet TDT in the transformers layout (safetensors, a JSON configuration, a tokenizer and
/// the feature extractor's settings); libwhisper's Parakeet engine reads a file of its own. This writes the one from
/// the other, once, after a download.
namespace ParakeetModelFile {

/// How the weight matrices are stored; vectors, norms and the small convolution kernels stay 32-bit floats.
enum class Precision {
    half,     ///< 16-bit floats
    eightBit, ///< blocks of 32 bytes with a 16-bit scale each: half the memory, and the same words heard
};

/// Reads `config.json`, `processor_config.json`, `tokenizer.json` and `model.safetensors` in `folder` and writes
/// the engine's model to `target`, through a temporary file, so that a broken run leaves nothing that looks whole.
/// The weights are mapped and copied a block at a time: the 2.5 GB of float32 are never held in memory.
Result<> convert(const QString& folder, const QString& target, Precision precision = Precision::eightBit);

/// The engine's name for a tensor of the hub's layout ("encoder.subsampling.linear.weight" is
/// "encoder.pre_encode.out.weight"), or nothing for a tensor that is folded into another (the LSTM's input bias).
std::optional<QString> tensorName(const QString& hubName);

} // namespace ParakeetModelFile
