#pragma once

#include <QString>

struct SpeechModelSpec;

/// Speech models in the test's home as their downloads leave them: each file checked, so that the program takes them
/// as they are and fetches nothing.
namespace SpeechModelFiles {

QString folder(const SpeechModelSpec& spec);

/// The default recognizer with this model as its converted engine file. Its downloads, which only the conversion
/// reads, are sparse files of their full size.
void placeRecognizer(const QString& engineModel);

/// The default voice, each of its files linked from the folder of this one.
void placeVoice(const QString& voiceModel);

} // namespace SpeechModelFiles
