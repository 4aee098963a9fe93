#pragma once

#include "Brain/Chat/ChatTypes.h"

#include <QTimer>

#include <functional>
#include <stop_token>

/// Gives up on an answer that keeps the user waiting longer than its brain's patience allows. It lives on the main
/// thread, beside the reading of that answer.
class PaceWatch {
public:
    /// Starts the clock of the first word.
    PaceWatch(const BrainPatience& patience, std::stop_token outer);
    PaceWatch(const PaceWatch&) = delete;
    PaceWatch& operator=(const PaceWatch&) = delete;

    /// Stopped with the outer token, and as soon as the answer is too slow.
    std::stop_token token() const { return m_source.get_token(); }

    /// Takes how much the answer has carried in all so far.
    void carried(qsizetype total);
    /// The server said how far it has read the prompt: before the first word, its wait starts again, as a local
    /// brain on a slow processor may read a long prompt for minutes.
    void reading();

    bool isTooSlow() const { return m_isTooSlow; }

private:
    void check();

    BrainPatience m_patience;
    std::stop_source m_source;
    std::stop_callback<std::function<void()>> m_onOuterStop;
    QTimer m_clock;
    qsizetype m_total = 0;
    qsizetype m_atWindowStart = -1; ///< Until the first word.
    bool m_isTooSlow = false;
};
