/*
 * Turns the profile and the conversation history into JSON and back. Encoding writes each field
 * under a fixed key, and a Reader looks up the same keys, so a key changed on one side must change
 * on the other. A Reader does not stop at a bad value: it puts a default in its place, clears its
 * flag and reads on, and ifValid then withholds the whole result.
 */
#include "Brain/SecondBrain/SecondBrainRecords.h"

#include "Support/Dates.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Upper case without braces is the form that is stored, and the form that Reader::id compares
// with.
QString idText(const QUuid& id) {
    return id.toString(QUuid::WithoutBraces).toUpper();
}

/// Reads required values, and remembers whether any was missing or malformed.
class Reader {
public:
    // Call it once everything is read, since the flag covers only the values read so far. Passing
    // the read as the argument ensures that order.
    template <typename T>
    std::optional<T> ifValid(T value) const {
        return m_isValid ? std::optional(std::move(value)) : std::nullopt;
    }

    QString text(const QJsonValue& json) {
        // The flag is only ever and-ed, so a later good value cannot make up for an earlier bad
        // one.
        m_isValid &= json.isString();
        return json.toString();
    }

    QDateTime date(const QJsonValue& json) { return required(Dates::fromIso8601(text(json))); }

    QUuid id(const QJsonValue& json) {
        const auto id = QUuid::fromString(text(json));
        // A malformed id parses to the null id, whose text differs from the input. Comparing the
        // text again catches that, accepts lower case and turns down an id in braces.
        m_isValid &= idText(id) == json.toString().toUpper();
        return id;
    }

    // Takes the element reader as a member pointer, so tags, facts and whole records share one
    // loop and one flag. A value that is no array gives an empty list and clears the flag.
    template <typename T>
    QList<T> list(const QJsonValue& json, T (Reader::*element)(const QJsonValue&)) {
        m_isValid &= json.isArray();
        QList<T> values;
        for (const QJsonValue item : json.toArray())
            values.append((this->*element)(item));
        return values;
    }

    PersonalProfileFact fact(const QJsonValue& json) {
        return {id(json["id"]), required(fromRawValue<ProfileFactCategory>(text(json["category"]))), text(json["fact"]),
                date(json["updatedAt"])};
    }

    LocalPersonalProfile profile(const QJsonValue& json) {
        return {text(json["displayName"]), text(json["roleOrFocus"]), text(json["communicationStyle"]),
                list(json["facts"], &Reader::fact), date(json["lastUpdated"])};
    }

    ConversationTurnRecord record(const QJsonValue& json) {
        return {
            id(json["id"]),     date(json["timestamp"]), text(json["userPrompt"]),         text(json["assistantReply"]),
            text(json["mode"]), text(json["brainName"]), list(json["tags"], &Reader::text)};
    }

private:
    template <typename T>
    T required(const std::optional<T>& value) {
        // The default only lets reading go on; ifValid keeps it from getting out.
        m_isValid &= value.has_value();
        return value.value_or(T{});
    }

    bool m_isValid = true;
};

} // namespace

QJsonValue SecondBrainJson::encode(const LocalPersonalProfile& profile) {
    QJsonArray facts;
    for (const auto& fact : profile.facts) {
        facts.append(QJsonObject{{"id", idText(fact.id)},
                                 {"category", rawValue(fact.category)},
                                 {"fact", fact.fact},
                                 {"updatedAt", Dates::iso8601(fact.updatedAt)}});
    }
    return QJsonObject{{"displayName", profile.displayName},
                       {"roleOrFocus", profile.roleOrFocus},
                       {"communicationStyle", profile.communicationStyle},
                       {"facts", facts},
                       {"lastUpdated", Dates::iso8601(profile.lastUpdated)}};
}

QJsonValue SecondBrainJson::encode(const QList<ConversationTurnRecord>& history) {
    QJsonArray records;
    for (const auto& record : history) {
        records.append(QJsonObject{{"id", idText(record.id)},
                                   {"timestamp", Dates::iso8601(record.timestamp)},
                                   {"userPrompt", record.userPrompt},
                                   {"assistantReply", record.assistantReply},
                                   {"mode", record.mode},
                                   {"brainName", record.brainName},
                                   {"tags", QJsonArray::fromStringList(record.tags)}});
    }
    return records;
}

std::optional<LocalPersonalProfile> SecondBrainJson::decodeProfile(const QJsonValue& json) {
    Reader reader;
    return reader.ifValid(reader.profile(json));
}

// One record with a number among its tags is enough to return nothing for the entire history.
std::optional<QList<ConversationTurnRecord>> SecondBrainJson::decodeHistory(const QJsonValue& json) {
    Reader reader;
    return reader.ifValid(reader.list(json, &Reader::record));
}
