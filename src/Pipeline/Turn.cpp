/*
 * Collects what the routes add to one request and hands it to the brain as a single BrainRequest.
 */
#include "Pipeline/Turn.h"

// The mode is copied here, so a later switch in the state does not affect a running turn.
Turn::Turn(AppState& state, QString text, QList<ImageAttachment> images, std::stop_token stop)
    : m_state(state),
      m_text(std::move(text)),
      m_mode(state.mode()),
      m_images(std::move(images)),
      m_stop(std::move(stop)) {}

void Turn::setStatus(const QString& status) const {
    if (!isCancelled())
        m_state.setStatusOverride(status);
}

void Turn::addThought(const QString& thought) const {
    if (!isCancelled())
        m_state.appendThought(thought);
}

void Turn::appendBlock(const QString& block) {
    if (!block.isEmpty())
        m_blocks += "\n\n" + block;
}

void Turn::offerImages(QList<ImageAttachment> images) {
    // The first offer also wins over later ones.
    if (m_images.isEmpty())
        m_images = std::move(images);
}

BrainRequest Turn::request() const {
    // Only the prompt carries the blocks; userText stays as typed.
    return {.prompt = m_text + m_blocks,
            .mode = m_mode,
            .images = m_images,
            .userText = m_text,
            .hasCallPreview = m_hasCallPreview};
}
