/*
 * Plays a fixed turn from one table of scripts, chosen by the mode. The listener dictates the
 * request word by word, the brain streams the reply as tokens, and the voice turns pieces of text
 * into mouth movement. Timers pace all three, and stop tokens end them early.
 */
#include "Pipeline/ScriptedRoles.h"

#include "Support/Async.h"

#include <cmath>

using namespace std::chrono_literals;

namespace {

struct Script {
    const char* request;
    const char* reply;
};

/// In the order of the modes.
constexpr std::array<Script, 6> scripts{{
    {"What can you help me with", "I can answer questions, **search the web**, find your files and photos, and work "
                                  "the apps you allow. What shall we start with?"},
    {"Remote work is always better", "*Always* is a big word. New colleagues learn fastest by overhearing others, and "
                                     "that rarely happens on a call. How would you make up for it?"},
    {"What is the weather in San Francisco",
     "This is a demonstration, so the forecast and the sources shown here are samples."},
    {"Organize my Downloads folder",
     "Here is a sample plan that groups loose files by kind. Nothing moves until you choose **Apply**."},
    {"Find photos of the beach", "This is a demonstration. With a real brain I would describe the photos I found."},
    {"Give me a motto for today", "Start small, finish something, and take the dog for a walk."},
}};

// The mode's number is the index, so the table must keep the order of the enum. at() throws for a
// mode beyond the sixth entry.
const Script& scriptFor(AssistantMode mode) {
    return scripts.at(static_cast<std::size_t>(mode));
}

// Swings between 0.1 and 0.9, so a level never falls to zero or reaches full scale.
float wave(float phase) {
    return 0.5F + 0.4F * std::sin(phase);
}

QCoro::Task<> dictate(QStringList words, SpeechListening::Callbacks callbacks, std::stop_token stop) {
    constexpr int ticksPerWord = 5;
    // Only the stop token ends this loop: the levels keep moving after the last word, as if the
    // microphone were still open.
    for (int tick = 0; co_await Async::sleep(40ms, stop); ++tick) {
        VoiceLevels levels{.rms = wave(static_cast<float>(tick) * 0.6F)};
        float phase = static_cast<float>(tick) * 0.45F;
        for (float& band : levels.bands)
            band = levels.rms * wave(phase += 0.9F);
        callbacks.onLevels(levels);
        // A word is added every fifth tick, or 200 ms: tick 0 gives "What", tick 5 "What can".
        // Each partial text holds all words so far.
        if (tick % ticksPerWord == 0 && tick / ticksPerWord < words.size())
            callbacks.onPartial(words.first(tick / ticksPerWord + 1).join(' '));
    }
}

QCoro::Task<> recite(QString reply, StreamWriter<BrainEvent> events) {
    events.push(BrainEvent::status("Reading the demonstration script…"));
    auto pause = 500ms;
    QString separator;
    for (const QString& word : reply.split(' ')) {
        // The first pause is 500 ms, as if thinking, and the later ones 35 ms. A stop returns
        // without finish().
        if (!co_await Async::sleep(std::exchange(pause, 35ms), events.stopToken()))
            co_return;
        // The blank goes before each word but the first, so the joined tokens give back the reply
        // exactly.
        events.push(BrainEvent::token(std::exchange(separator, " ") + word));
    }
    events.finish();
}

} // namespace

void ScriptedListener::start(AssistantMode mode, Callbacks callbacks) {
    m_request = scriptFor(mode).request;
    // The task is not awaited. QCoro starts it at once, and it takes its arguments by value
    // because it runs on after this call.
    dictate(m_request.split(' '), std::move(callbacks), m_listening.restart());
}

QCoro::Task<Result<QString>> ScriptedListener::finish(std::chrono::milliseconds) {
    m_listening.stop();
    // The whole request is returned, even if dictation was stopped after a few words.
    co_return m_request;
}

Stream<BrainEvent> ScriptedBrain::respond(BrainRequest request) {
    auto [writer, events] = Stream<BrainEvent>::open();
    recite(scriptFor(request.mode).reply, writer);
    return std::move(events);
}

QCoro::Task<Result<>> ScriptedVoice::speak(Stream<QString> pieces, LevelHandler onLevel) {
    const auto stop = m_speaking.restart();
    float phase = 0;
    while (co_await pieces.next(stop)) {
        onLevel(wave(phase += 1.7F));
        co_await Async::sleep(70ms, stop);
    }
    // A stop is checked first, so an interrupted speech reports a cancellation rather than a
    // failure of the pieces.
    if (const auto failure = stop.stop_requested() ? Failure::cancelled() : pieces.failure())
        co_return fail(*failure);
    co_return {};
}
