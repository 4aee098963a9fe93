#pragma once

#include "Core/AssistantMode.h"
#include "Core/BrainTier.h"
#include "Core/ImageAttachment.h"
#include "Support/Result.h"

struct BrainRequest {
    QString prompt; ///< The user's text, followed by the blocks that the turn's routes appended.
    AssistantMode mode = AssistantMode::assistant;
    QList<ImageAttachment> images;
    std::optional<QString> userText; ///< What the user said, when the prompt holds more than that.
    bool hasCallPreview = false;     ///< The turn has already started one, so no brain must.

    /// The only text to test for an intent or to learn from: an appended block can say anything.
    QString ownWords() const { return userText.value_or(prompt); }
};

struct BrainEvent {
    enum class Kind {
        token,    ///< A piece of the visible reply.
        status,   ///< A progress line; never part of the reply.
        passing,  ///< A status line for the moment, such as how much of the prompt is read; empty once it is over.
        answered, ///< The last event of a reply that a real model gave in full. A canned reply has none.
    };

    Kind kind = Kind::token;
    QString text;
    std::optional<BrainTier> tier; ///< Who `answered`.

    static BrainEvent token(QString text) { return {.kind = Kind::token, .text = std::move(text)}; }
    static BrainEvent status(QString text) { return {.kind = Kind::status, .text = std::move(text)}; }
    static BrainEvent passing(QString text) { return {.kind = Kind::passing, .text = std::move(text)}; }
    static BrainEvent answered(BrainTier tier) { return {.kind = Kind::answered, .tier = tier}; }

    bool operator==(const BrainEvent&) const = default;
};

/// Why a brain cannot answer at all.
namespace BrainError {

Failure notInstalled(BrainTier tier);
Failure cloudNotConfigured();
Failure emptyAnswer();

/// The brain kept the user waiting, with no first word in time or almost nothing for long.
Failure tooSlow();

} // namespace BrainError
