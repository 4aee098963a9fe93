#pragma once

#include "Platform/Audio/Pcm.h"
#include "Support/HttpClient.h"

namespace WhisperClient {

/// What the Whisper server at `root` hears in the recording, without its notes on noises.
QCoro::Task<Result<QString>> transcribe(HttpClient& http, QUrl root, AudioClip recording, std::stop_token stop);

/// Whisper's notes on what it heard besides speech ("[BLANK_AUDIO]", "(music)") taken out.
QString withoutNoiseNotes(QString text);

} // namespace WhisperClient
