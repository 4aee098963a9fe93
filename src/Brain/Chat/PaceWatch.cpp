/*
 * Runs one timer in two phases: a single shot that waits for the first word, then a repeating one
 * that measures how much each window carried. Lateness in either phase stops the token.
 */
#include "Brain/Chat/PaceWatch.h"

PaceWatch::PaceWatch(const BrainPatience& patience, std::stop_token outer)
    : m_patience(patience), m_onOuterStop(std::move(outer), [source = m_source] { source.request_stop(); }) {
    m_clock.setSingleShot(true);
    m_clock.setTimerType(Qt::CoarseTimer);
    m_clock.callOnTimeout([this] { check(); });
    m_clock.start(m_patience.firstWord);
}

void PaceWatch::carried(qsizetype total) {
    m_total = total;
    if (m_atWindowStart >= 0 || total == 0)
        return;
    // The first word counts towards the first window.
    m_atWindowStart = 0;
    m_clock.setSingleShot(false);
    m_clock.start(m_patience.window);
}

void PaceWatch::reading() {
    if (m_atWindowStart < 0)
        m_clock.start(m_patience.firstWord);
}

void PaceWatch::check() {
    const bool isLate = m_atWindowStart < 0 || m_total - m_atWindowStart < m_patience.leastPerWindow;
    // Moving the mark off -1 also keeps a first word that comes too late from restarting the
    // clock.
    m_atWindowStart = m_total;
    if (!isLate)
        return;
    m_isTooSlow = true;
    m_clock.stop();
    m_source.request_stop();
}
