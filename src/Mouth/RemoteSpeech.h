#pragma once

#include "Platform/Audio/Pcm.h"
#include "Support/HttpClient.h"

/// What the engines that answer over HTTP have in common.
namespace RemoteSpeech {

inline constexpr int sampleRate = 24'000;

/// Sends a request that is answered with raw 16-bit speech. The sound comes as one clip, once it is whole and looks
/// like speech, so that another engine can take over without a word being said twice.
Stream<AudioClip> fetch(HttpClient& http, HttpRequest request);

} // namespace RemoteSpeech
