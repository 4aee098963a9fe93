/*
 * Turns the wording of an action into one playback command for Spotify; an action without one goes
 * to `openOrInspect`, which opens or inspects the app or calls the action unknown.
 */
#include "Tools/Apps/AppRunners.h"

namespace {

std::optional<PlaybackCommand> playbackCommand(const AppAction& action) {
    // With “playback” gone, neither “play” nor “back” can be found inside it.
    const QString words = QString(action.name).remove("playback");
    // The order decides mixed wordings: “stop playing” pauses, and “what is playing” asks for the
    // status, because “play” is tried last.
    if (Text::containsAny(words, {u"pause", u"stop"}))
        return PlaybackCommand::pause;
    if (Text::containsAny(words, {u"next", u"skip"}))
        return PlaybackCommand::next;
    if (words.contains("prev") || Text::containsWord(words, u"back"))
        return PlaybackCommand::previous;
    if (Text::containsAny(words, {u"status", u"current", u"what", u"playing"}))
        return PlaybackCommand::status;
    if (Text::containsAnyWord(words, {u"play", u"resume", u"start"}))
        return PlaybackCommand::play;
    return std::nullopt;
}

} // namespace

AppRunners::Outcome AppRunners::runSpotify(AppAction action) {
    const auto command = playbackCommand(action);
    if (!command)
        co_return co_await openOrInspect(action);
    const auto track = co_await action.run(Script::ControlSpotify{action.app, *command});
    if (!track)
        co_return action.failed("control playback", track.error());
    co_return action.done(track->isEmpty() ? "Sent playback command (" +
                                                 firstGiven({Script::verb(*command), "status"}) + ") to Spotify."
                                           : "Spotify: " + *track + ".",
                          {{"track", *track}});
}
