#pragma once

#include "Support/Result.h"

#include <QString>

#include <vector>

/// whisper.cpp reads its own model format, while the model hub serves Whisper as safetensors with a JSON
/// configuration and vocabulary. This writes the one from the other, once, after a download.
namespace WhisperModelFile {

/// Reads `config.json`, `vocab.json` and `model.safetensors` in `folder` and writes the model to `target` (through a
/// temporary file, so a broken run leaves nothing that looks whole). Weight matrices are stored as 16-bit floats.
Result<> convert(const QString& folder, const QString& target);

/// The model's mel filter bank: `bins` triangles over the `1 + fftSize / 2` frequencies of a `sampleRate` signal,
/// on the Slaney mel scale and normalised to equal area, as the model was trained with. Row-major, `bins` rows.
std::vector<float> melFilters(int bins, int fftSize, int sampleRate);

/// The name whisper.cpp gives a tensor of the hub's layout ("model.encoder.layers.0.fc1.weight" is
/// "encoder.blocks.0.mlp.0.weight"), or nothing for a tensor it does not read.
std::optional<QString> tensorName(const QString& hubName);

} // namespace WhisperModelFile
