#include "Platform/SystemVoice/PiperVoice.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace std::chrono_literals;
using Clock = EngineProcess::Clock;

namespace {

/// Phonemes of one piece: long enough for a sentence's melody, short enough for the model and a quick first sound.
constexpr qsizetype longestPiece = 400;
/// The first piece ends with the first clause that is at least this long, so that the sound starts soon.
constexpr qsizetype shortestFirstPiece = 24;
constexpr auto answerTimeout = 60s;

/// The phonemes cut after a clause's punctuation, into pieces of at most `longestPiece`.
QStringList pieces(const QString& phonemes) {
    QStringList result;
    QString piece;
    for (const QString& clause : phonemes.split(' ', Qt::SkipEmptyParts)) {
        const qsizetype enough = result.isEmpty() ? shortestFirstPiece : longestPiece - clause.size();
        if (!piece.isEmpty() && piece.size() >= enough && QStringLiteral(".,?!").contains(piece.back())) {
            result.append(piece);
            piece.clear();
        }
        for (QString rest = clause; !rest.isEmpty(); rest = rest.mid(longestPiece)) {
            if (piece.size() >= longestPiece) {
                result.append(piece);
                piece.clear();
            }
            piece += (piece.isEmpty() ? "" : " ") + rest.left(longestPiece);
        }
    }
    if (!piece.isEmpty())
        result.append(piece);
    return result;
}

/// Sends the request's parts and reads the first line of the answer.
Result<QByteArray> ask(EngineProcess::Channel& channel, const QList<QByteArray>& request) {
    for (const QByteArray& part : request) {
        if (const auto sent = channel.write(part); !sent)
            return fail(sent.error());
    }
    return channel.readLine(Clock::now() + answerTimeout);
}

} // namespace

Result<PiperVoice::Config> PiperVoice::Config::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(Failure::unavailable("The voice's configuration is missing."));
    const QJsonObject root = QJsonDocument::fromJson(file.read(1 << 20)).object();
    const QJsonObject map = root["phoneme_id_map"].toObject();
    Config config;
    for (auto entry = map.begin(); entry != map.end(); ++entry) {
        const auto codepoints = entry.key().toUcs4();
        if (codepoints.size() != 1)
            continue;
        QList<qint64> ids;
        for (const auto& id : entry.value().toArray())
            ids.append(id.toInteger());
        config.ids.insert(codepoints.first(), ids);
    }
    for (const char32_t symbol : {U'^', U'_', U'$'}) {
        if (!config.ids.contains(symbol))
            return fail(Failure::unavailable("The voice's configuration has no phoneme table."));
    }
    config.sampleRate = root["audio"]["sample_rate"].toInt(22'050);
    config.language = root["espeak"]["voice"].toString("en-us");
    const QJsonObject inference = root["inference"].toObject();
    config.noiseScale = float(inference["noise_scale"].toDouble(0.667));
    config.lengthScale = float(inference["length_scale"].toDouble(1));
    config.noiseWidth = float(inference["noise_w"].toDouble(0.8));
    return config;
}

QList<qint64> PiperVoice::Config::idsOf(const QString& phonemes) const {
    const QList<qint64>& padding = ids[U'_'];
    QList<qint64> result = ids[U'^'] + padding;
    for (const char32_t phoneme : phonemes.toUcs4()) {
        if (const auto found = ids.constFind(phoneme); found != ids.constEnd())
            result += *found + padding;
    }
    return result + ids[U'$'];
}

namespace {

/// A program run through the engine folder's loader reads espeak-ng's data from that folder too.
QStringList voiceOptions(const PiperVoice::Setup& setup, const QString& language) {
    QStringList options{"--language", language};
    if (!setup.arguments.isEmpty())
        options << "--espeak-data" << QFileInfo(setup.executable).path();
    return options;
}

} // namespace

PiperVoice::PiperVoice(Setup setup, Config config)
    : m_model(setup.model), m_config(std::move(config)), m_process(setup, voiceOptions(setup, m_config.language)) {}

std::optional<PiperVoice::Setup> PiperVoice::locate(const QString& model) {
    return EngineSetup::locate("velmora-voice", "libonnxruntime.so", model, "voice.log");
}

Result<> PiperVoice::synthesize(const QString& sentence, double rate, const std::stop_token& stop,
                                const std::function<void(AudioClip)>& onClip) {
    // A sentence is stopped between its pieces, never in mid-answer, so that the voice stays loaded for the next.
    const std::stop_token never;
    const auto spoken =
        m_process.exchange<std::monostate>(never, [&](EngineProcess::Channel& channel) -> Result<std::monostate> {
            const QByteArray text = sentence.toUtf8();
            const auto asked = ask(channel, {"phonemes " + QByteArray::number(text.size()) + '\n', text});
            if (!asked)
                return fail(asked.error());
            if (!asked->startsWith("phonemes "))
                return fail(QString::fromUtf8(asked->mid(6)));
            const auto ipa = channel.read(asked->mid(9).toLongLong(), Clock::now() + answerTimeout);
            if (!ipa)
                return fail(ipa.error());

            const double lengthScale = m_config.lengthScale / std::max(0.25, rate);
            for (const QString& piece : pieces(QString::fromUtf8(*ipa))) {
                if (stop.stop_requested())
                    return fail(Failure::cancelled());
                const QList<qint64> ids = m_config.idsOf(piece);
                const QByteArray request = QString("synthesize %1 %2 %3 %4\n")
                                               .arg(ids.size())
                                               .arg(m_config.noiseScale)
                                               .arg(lengthScale)
                                               .arg(m_config.noiseWidth)
                                               .toLatin1();
                const QByteArray numbers(reinterpret_cast<const char*>(ids.data()), ids.size() * qsizetype(8));
                const auto answer = ask(channel, {request, numbers});
                if (!answer)
                    return fail(answer.error());
                if (!answer->startsWith("audio "))
                    return fail(QString::fromUtf8(answer->mid(6)));
                const auto bytes = channel.read(answer->mid(6).toLongLong() * 4, Clock::now() + answerTimeout);
                if (!bytes)
                    return fail(bytes.error());
                AudioClip clip{.sampleRate = m_config.sampleRate};
                clip.samples.resize(size_t(bytes->size() / 4));
                std::memcpy(clip.samples.data(), bytes->constData(), clip.samples.size() * 4);
                onClip(std::move(clip));
            }
            return std::monostate();
        });
    if (!spoken)
        return fail(spoken.error());
    return {};
}
