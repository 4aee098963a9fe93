#pragma once

#include "Core/BrainTypes.h"

#include <functional>

/// The reply when no brain answered: it says so, and tells what the turn's own routes found.
class CannedReply {
public:
    /// Words the result of one kind of prompt block.
    struct Step {
        QString marker; ///< The text that opens the block.

        /// Gets the user's question and what follows the marker. Nothing leaves the reply to the next step.
        std::function<std::optional<QString>(const QString& question, const QString& block)> describe;
    };

    explicit CannedReply(QList<Step> steps = weatherSteps()) : m_steps(std::move(steps)) {}

    /// With every step of the program.
    static CannedReply standard();

    /// `lastError` is that of the last backend that was tried; none when there was nothing to try.
    /// Names the selected brain when it is a local one that the cloud stood in for, else the cloud brain's name.
    QString instantCloudFallbackSynthesis(const BrainRequest& request, BrainTier selected, const QString& cloudName,
                                          const std::optional<Failure>& lastError) const;

private:
    static QList<Step> weatherSteps();

    QList<Step> m_steps;
};
