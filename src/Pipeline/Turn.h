#pragma once

#include "Core/BrainTypes.h"
#include "Pipeline/AppState.h"

#include <stop_token>

/// One request on its way through the routes to the brain. Once it is cancelled, nothing that is done to it shows.
class Turn {
public:
    Turn(AppState& state, QString text, QList<ImageAttachment> images = {}, std::stop_token stop = {});

    /// The user's own words, without any appended block.
    const QString& text() const { return m_text; }
    AssistantMode mode() const { return m_mode; }

    /// After every `co_await`, return if the turn is cancelled: the route and the state may be gone.
    bool isCancelled() const { return m_stop.stop_requested(); }
    std::stop_token stopToken() const { return m_stop; }
    AppState& state() const { return m_state; }

    void setStatus(const QString& status) const;
    void addThought(const QString& thought) const;

    /// Adds the block to the brain's prompt, after a blank line. An empty one adds nothing.
    void appendBlock(const QString& block);

    /// Gives the brain these images, unless the user attached some.
    void offerImages(QList<ImageAttachment> images);

    /// No later route runs and no brain is asked.
    void endBeforeBrain() { m_endsBeforeBrain = true; }
    bool endsBeforeBrain() const { return m_endsBeforeBrain; }

    /// Shown, spoken and recorded as the reply when no brain is available.
    void setReplyWithoutBrain(QString reply) { m_replyWithoutBrain = std::move(reply); }
    const std::optional<QString>& replyWithoutBrain() const { return m_replyWithoutBrain; }

    /// The request is a question about apps, or is already dealt with, so it must not also drive one.
    void skipAppAction() { m_skipsAppAction = true; }
    bool skipsAppAction() const { return m_skipsAppAction; }

    /// A route has started the call preview, so the brain must not start another.
    void markCallPreviewStarted() { m_hasCallPreview = true; }

    BrainRequest request() const;

private:
    AppState& m_state;
    QString m_text;
    AssistantMode m_mode;
    QList<ImageAttachment> m_images;
    std::stop_token m_stop;
    QString m_blocks;
    std::optional<QString> m_replyWithoutBrain;
    bool m_endsBeforeBrain = false;
    bool m_skipsAppAction = false;
    bool m_hasCallPreview = false;
};
