#include "Platform/SystemVoice/PiperVoice.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>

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

namespace {

/// The bounds of what a voice's configuration may say. Outside them the model would make no sound, sound that no
/// speaker plays, or minutes of it for a word.
constexpr double lowestSampleRate = 8'000;
constexpr double highestSampleRate = 96'000;
constexpr qint64 mostSymbols = 1 << 16;
constexpr qsizetype mostIdsPerPhoneme = 16;

/// The number at `value`, or nothing when it is not a number between `low` and `high`.
std::optional<double> numberIn(const QJsonValue& value, double low, double high) {
    if (!value.isDouble() || !std::isfinite(value.toDouble()) || value.toDouble() < low || value.toDouble() > high)
        return std::nullopt;
    return value.toDouble();
}

/// A value as the file has it, for a message.
QString shown(const QJsonValue& value) {
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 12);
    if (value.isString())
        return '"' + value.toString().left(40) + '"';
    return value.isNull() ? "null" : value.isBool() ? "a yes or no" : value.isArray() ? "a list" : "an object";
}

Failure refusal(const QString& reason) {
    return Failure::unavailable("The voice's configuration cannot be used: " + reason + '.');
}

} // namespace

Result<PiperVoice::Config> PiperVoice::Config::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(Failure::unavailable("The voice's configuration is missing."));
    const QJsonDocument document = QJsonDocument::fromJson(file.read(1 << 20));
    if (!document.isObject())
        return fail(Failure::unavailable("The voice's configuration cannot be read."));
    const QJsonObject root = document.object();
    Config config;

    const QJsonValue rate = root["audio"]["sample_rate"];
    if (!rate.isUndefined()) {
        const auto hertz = numberIn(rate, lowestSampleRate, highestSampleRate);
        if (!hertz || *hertz != std::floor(*hertz))
            return fail(refusal("its sample rate, " + shown(rate) + ", is not one that a voice has"));
        config.sampleRate = int(*hertz);
    }

    // The scales: how much the voice varies, how long it takes, and how much its timing varies.
    const QJsonObject inference = root["inference"].toObject();
    for (const auto& [key, low, high, target] : {std::tuple("noise_scale", 0.0, 2.0, &config.noiseScale),
                                                 std::tuple("length_scale", 0.2, 5.0, &config.lengthScale),
                                                 std::tuple("noise_w", 0.0, 2.0, &config.noiseWidth)}) {
        const QJsonValue value = inference[key];
        if (value.isUndefined())
            continue;
        const auto scale = numberIn(value, low, high);
        if (!scale)
            return fail(refusal(QString("its %1, %2, is not between %3 and %4")
                                    .arg(key, shown(value), QString::number(low), QString::number(high))));
        *target = float(*scale);
    }

    // espeak-ng's name of the language, handed to the voice program as it stands.
    const QJsonValue language = root["espeak"]["voice"];
    if (!language.isUndefined()) {
        static const QRegularExpression name("^[a-z]{2,3}([-_][a-zA-Z0-9]{1,8}){0,3}$",
                                             QRegularExpression::UseUnicodePropertiesOption);
        if (!name.match(language.toString()).hasMatch())
            return fail(refusal("its language, " + shown(language) + ", is not a language's name"));
        config.language = language.toString();
    }

    // Every id must name one of the model's symbols.
    const QJsonValue symbols = root["num_symbols"];
    const auto symbolCount =
        symbols.isUndefined() ? std::optional(double(mostSymbols)) : numberIn(symbols, 1, mostSymbols);
    if (!symbolCount)
        return fail(refusal("its number of symbols, " + shown(symbols) + ", is not a model's"));
    const QJsonObject map = root["phoneme_id_map"].toObject();
    for (auto entry = map.begin(); entry != map.end(); ++entry) {
        const auto codepoints = entry.key().toUcs4();
        if (codepoints.size() != 1)
            continue;
        const QJsonArray numbers = entry.value().toArray();
        QList<qint64> ids;
        for (const QJsonValue& id : numbers) {
            const auto number = numberIn(id, 0, *symbolCount - 1);
            if (!number || *number != std::floor(*number))
                return fail(refusal("its phoneme table numbers a phoneme " + shown(id) +
                                    ", which is not one of the model's symbols"));
            ids.append(qint64(*number));
        }
        if (ids.isEmpty() || ids.size() > mostIdsPerPhoneme)
            return fail(refusal("its phoneme table gives a phoneme " + QString::number(ids.size()) + " ids"));
        config.ids.insert(codepoints.first(), ids);
    }
    for (const char32_t symbol : {U'^', U'_', U'$'}) {
        if (!config.ids.contains(symbol))
            return fail(Failure::unavailable("The voice's configuration has no phoneme table."));
    }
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

PiperVoice::PiperVoice(Setup setup, Config config, QStringList options)
    : m_model(setup.model),
      m_config(std::move(config)),
      m_process(setup, voiceOptions(setup, m_config.language) + options) {}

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
