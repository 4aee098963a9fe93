/*
 * Builds the text that tells a brain about the user: one profile line, then one line for each past
 * exchange. Parts with nothing in them are left out, and the heading is added last, so that it
 * doesn't appear alone.
 */
#include "Brain/SecondBrain/ContextBlock.h"

#include "Support/Text.h"

namespace {

constexpr qsizetype maxFacts = 4;
constexpr qsizetype promptExcerptLength = 90;
constexpr qsizetype replyExcerptLength = 130;

QStringList profileParts(const LocalPersonalProfile& profile) {
    QStringList facts;
    // `mid` stops at the end of the list, so fewer than four facts are fine.
    for (const auto& fact : profile.facts.mid(0, maxFacts))
        facts.append(fact.fact);

    QStringList parts;
    for (const auto& [label, value] : {std::pair{"User: ", profile.displayName},
                                       {"Focus: ", profile.roleOrFocus},
                                       {"Style: ", profile.communicationStyle},
                                       {"Known facts: ", facts.join("; ")}}) {
        if (!value.trimmed().isEmpty())
            parts.append(label + value);
    }
    return parts;
}

QString excerpt(QString text, qsizetype characters) {
    // Line breaks become spaces so that each exchange stays on its one line.
    return Text::truncated(text.replace('\n', ' ').trimmed(), characters);
}

} // namespace

QString secondBrainContextBlock(const LocalPersonalProfile& profile, const QList<ConversationTurnRecord>& exchanges) {
    QStringList lines;
    if (const auto parts = profileParts(profile); !parts.isEmpty())
        lines.append("On-Device Profile: " + parts.join(" | "));
    if (!exchanges.isEmpty())
        lines.append("Relevant Past Memory:");
    for (const auto& exchange : exchanges) {
        // Both texts go into one `arg` call, which fills the places in a single pass; chained
        // calls would also replace a "%2" inside the user's own words.
        lines.append(QString("• Past Q: \"%1\" → A: \"%2\"")
                         .arg(excerpt(exchange.userPrompt, promptExcerptLength),
                              excerpt(exchange.assistantReply, replyExcerptLength)));
    }
    if (lines.isEmpty())
        return {};
    return "# On-Device Second Brain (Private Local Context — Use naturally only if relevant)\n" + lines.join('\n');
}
