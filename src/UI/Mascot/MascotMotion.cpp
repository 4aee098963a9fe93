/*
 * Works out the mascot's pose as a pure function of time, state and level, with no timer of its
 * own. During a fade the poses of the old and the new state are both computed for the same moment
 * and mixed by weight. Callers must give `change`, `weight` and `pose` times from one clock.
 */
#include "UI/Mascot/MascotMotion.h"

namespace {

Pose poseOf(MascotState state, double t, double level) {
    // Even at level 0 the movement keeps 0.4 of its strength.
    const double energy = 0.4 + 0.6 * level;
    switch (state) {
    case MascotState::idle: {
        const double breath = std::sin(1.9 * t);
        return {.scaleX = 1 + 0.006 * breath, .scaleY = 1 + 0.018 * breath};
    }
    case MascotState::listening: {
        // `hop` is 0 on the ground and 1 at the top. At full energy the figure is 1.02 wide and
        // 0.98 high on landing, and 1.02 high and lifted by 2.5 at the top.
        const double hop = std::abs(std::sin(6.5 * t));
        const double squash = 0.02 * energy * (1 - hop);
        return {1 + squash, 1 - squash + 0.02 * energy * hop, 1.5 * std::sin(3 * t), -2.5 * energy * hop};
    }
    case MascotState::thinking: return {.rotation = 4 * std::sin(1.8 * t)};
    case MascotState::speaking: {
        const double stretch = energy * std::abs(std::sin(11 * t));
        return {.scaleX = 1 - 0.012 * stretch, .scaleY = 1 + 0.03 * stretch, .offsetY = -stretch};
    }
    case MascotState::proactiveCoPilot:
        return {.rotation = 2 * std::sin(1.4 * t), .offsetY = -1.5 * (0.5 + 0.5 * std::sin(2 * t))};
    }
    return {};
}

} // namespace

// Naming the present state again must not restart its fade. Only two states are held, so a change
// in mid-fade drops the older one.
void MascotMotion::change(MascotState state, double time) {
    if (state == m_state)
        return;
    m_previous = std::exchange(m_state, state);
    m_changedAt = time;
}

double MascotMotion::weight(MascotState state, double time) const {
    // Equal states mean that no fade is running, and the weight is 1. Otherwise the curve eases in
    // and out: 0.1 s into the 0.4 s fade, `blend` is 0.25 and the weight about 0.16. The old state
    // gets the rest, so both add up to 1.
    const double blend =
        m_previous == m_state ? 1 : std::clamp((time - m_changedAt) / MascotMotion::fadeSeconds, 0.0, 1.0);
    const double eased = blend * blend * (3 - 2 * blend);
    return state == m_state ? eased : state == m_previous ? 1 - eased : 0;
}

Pose MascotMotion::pose(double time, double level) const {
    const Pose from = poseOf(m_previous, time, level);
    const Pose to = poseOf(m_state, time, level);
    const double share = weight(m_state, time);
    return {std::lerp(from.scaleX, to.scaleX, share), std::lerp(from.scaleY, to.scaleY, share),
            std::lerp(from.rotation, to.rotation, share), std::lerp(from.offsetY, to.offsetY, share)};
}
