#pragma once

#include "Core/MascotState.h"

struct Pose {
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0; ///< Degrees, clockwise.
    double offsetY = 0;  ///< Sixtieths of the tile, downwards.
};

/// How the mascot moves in its state, and fades from the one before. Times are seconds on one clock.
class MascotMotion {
public:
    static constexpr double fadeSeconds = 0.4;

    MascotState state() const { return m_state; }

    /// Fades to the state from `time` on.
    void change(MascotState state, double time);

    /// Shows the present state fully from now on.
    void settle() { m_previous = m_state; }

    /// How much of a state shows, from 0 to 1.
    double weight(MascotState state, double time) const;
    Pose pose(double time, double level) const;

private:
    MascotState m_state = MascotState::idle;
    MascotState m_previous = MascotState::idle;
    double m_changedAt = 0;
};
