/*
 * Controls music and video players through MPRIS on the D-Bus session bus. send() has choose()
 * list the names on the bus, read() each player and keep the one of highest rank. It then calls
 * the player's method and polls read() until hasTakenEffect() agrees or two seconds have passed.
 * No state is kept between calls, so players that start or quit are noticed at the next one.
 */
#include "Platform/MediaPlayers/MediaPlayers.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusReply>
#include <QDeadlineTimer>

#include <thread>

using namespace std::chrono_literals;

namespace {

const QString servicePrefix = "org.mpris.MediaPlayer2.";
const QString playerInterface = "org.mpris.MediaPlayer2.Player";
// This limits each bus call on its own, and one send() makes several, so it can block for longer
// in all.
constexpr int timeoutMilliseconds = 3000;

struct Player {
    QString service;
    QVariantMap properties;
    NowPlaying now;
};

QDBusMessage call(const QString& service, const QString& path, const QString& interface, const QString& method,
                  const QVariantList& arguments = {}) {
    auto message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message, QDBus::Block, timeoutMilliseconds);
}

std::optional<Player> read(const QString& service) {
    const QDBusReply<QVariantMap> reply =
        call(service, "/org/mpris/MediaPlayer2", "org.freedesktop.DBus.Properties", "GetAll", {playerInterface});
    // A player may quit between being listed and being asked; it is then left out.
    if (!reply.isValid())
        return std::nullopt;
    const QVariantMap properties = reply.value();
    // The metadata is a map inside a variant, which Qt delivers still packed as a QDBusArgument,
    // so it takes qdbus_cast to unpack it.
    const auto track = qdbus_cast<QVariantMap>(properties.value("Metadata"));
    return Player{service,
                  properties,
                  {track.value("xesam:title").toString(), track.value("xesam:artist").toStringList().join(", "),
                   properties.value("PlaybackStatus").toString().toLower()}};
}

std::optional<Player> choose(const QString& preferredProgram) {
    const auto rank = [&](const Player& player) {
        // Tuples compare from left to right, so a player that plays (1,0,0) beats a preferred one
        // that is paused (0,1,1). The fourth part of the service name is the program, so
        // "org.mpris.MediaPlayer2.player.instance7" matches "player".
        return std::tuple(player.now.state == "playing", player.now.state == "paused",
                          player.service.section('.', 3, 3) == preferredProgram);
    };
    const QDBusReply<QStringList> names = call("org.freedesktop.DBus", "/", "org.freedesktop.DBus", "ListNames");
    std::optional<Player> best;
    for (const QString& name : names.value()) {
        const auto player = name.startsWith(servicePrefix) ? read(name) : std::nullopt;
        // Only a higher rank replaces the best so far, so among full equals the first listed
        // stays.
        if (player && (!best || rank(*player) > rank(*best)))
            best = player;
    }
    return best;
}

bool hasTakenEffect(PlaybackCommand command, const NowPlaying& before, const NowPlaying& now) {
    if (command == PlaybackCommand::play)
        return now.state == "playing";
    // A player that stops instead of pausing also counts.
    if (command == PlaybackCommand::pause)
        return now.state != "playing";
    // The title may be empty while the next track loads, which does not yet count as a change.
    return !now.title.isEmpty() && now.title != before.title;
}

class MprisPlayers : public MediaPlayers {
    Result<NowPlaying> send(PlaybackCommand command, const QString& preferredProgram) const override {
        const auto player = choose(preferredProgram);
        if (!player)
            return fail(Failure::unavailable("No music player is running."));
        if (command == PlaybackCommand::status)
            return player->now;

        // Indexed by the value of the command, so the names must stay in the order of
        // PlaybackCommand.
        const QString method = std::array{"", "Play", "Pause", "Next", "Previous"}.at(static_cast<size_t>(command));
        const bool changesTrack = command == PlaybackCommand::next || command == PlaybackCommand::previous;
        // Asks for CanGoNext or CanGoPrevious in the properties already read. A player that does
        // not state it is taken to be able.
        if (changesTrack && !player->properties.value("CanGo" + method, true).toBool())
            return fail("There is no " + method.toLower() + " track.");
        const QDBusMessage reply = call(player->service, "/org/mpris/MediaPlayer2", playerInterface, method);
        if (reply.type() != QDBusMessage::ReplyMessage)
            return fail("The player did not answer: " + reply.errorMessage());

        // Players answer before they act.
        NowPlaying now;
        for (const QDeadlineTimer deadline(2s); !deadline.hasExpired(); std::this_thread::sleep_for(30ms)) {
            // A failed read gives an empty state, which satisfies a pause but none of the other
            // commands.
            now = read(player->service).value_or(Player()).now;
            if (hasTakenEffect(command, player->now, now))
                return now;
        }
        if (changesTrack)
            return now; // "Previous" may only rewind, and a playlist may repeat.
        return fail("The player did not " + method.toLower() + ".");
    }
};

} // namespace

MediaPlayers& MediaPlayers::shared() {
    static MprisPlayers instance;
    return instance;
}
