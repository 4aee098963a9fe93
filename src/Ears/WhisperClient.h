#pragma once

#include "Platform/Audio/Pcm.h"
#include "Support/HttpClient.h"

namespace WhisperClient {

/// What the Whisper server at `root` hears in the recording, without its notes on noises.
QCoro::Task<Result<QString>> transcribe(HttpClient& http, QUrl root, AudioClip recording, std::stop_token stop);

} // namespace WhisperClient
