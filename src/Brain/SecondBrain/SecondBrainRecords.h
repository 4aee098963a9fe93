/*
 * Holds the plain values that the second brain keeps in memory and stores as JSON. New facts and
 * records get their own id and the current time unless these are given.
 */
#pragma once

#include "Support/RawValue.h"

#include <QDateTime>
#include <QJsonValue>
#include <QStringList>
#include <QUuid>

enum class ProfileFactCategory { identity, preferences, projects, workflow };

/// These are both stored and shown.
constexpr auto rawValues(ProfileFactCategory) {
    // In the order of the enumerators. The decoder looks a category up by its label, so renaming
    // one makes files with the old label unreadable.
    return std::array{"Identity & Role", "Preferences & Style", "Active Projects & Goals", "Mac Workflow & Apps"};
}

struct PersonalProfileFact {
    using Category = ProfileFactCategory;

    QUuid id = QUuid::createUuid();
    Category category = Category::preferences;
    QString fact;
    QDateTime updatedAt = QDateTime::currentDateTimeUtc();

    // Compares the id and time too, so two facts with the same text made separately are unequal.
    bool operator==(const PersonalProfileFact&) const = default;
};

struct LocalPersonalProfile {
    QString displayName;
    QString roleOrFocus;
    QString communicationStyle;
    QList<PersonalProfileFact> facts; ///< Newest first.
    QDateTime lastUpdated = QDateTime::currentDateTimeUtc();

    // Includes lastUpdated, so this suits comparing an edited copy with its source, before the
    // time is renewed.
    bool operator==(const LocalPersonalProfile&) const = default;
};

struct ConversationTurnRecord {
    QUuid id = QUuid::createUuid();
    QDateTime timestamp = QDateTime::currentDateTimeUtc();
    QString userPrompt;
    QString assistantReply;
    QString mode; ///< The mode's label, such as "File Searcher".
    QString brainName;
    QStringList tags;

    bool operator==(const ConversationTurnRecord&) const = default;
};

/// The stored form. Every key is required: one bad value makes the whole unreadable.
namespace SecondBrainJson {

QJsonValue encode(const LocalPersonalProfile& profile);
QJsonValue encode(const QList<ConversationTurnRecord>& history);
std::optional<LocalPersonalProfile> decodeProfile(const QJsonValue& json);
std::optional<QList<ConversationTurnRecord>> decodeHistory(const QJsonValue& json);

} // namespace SecondBrainJson
