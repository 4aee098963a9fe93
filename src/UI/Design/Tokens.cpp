/*
 * Builds the fonts, the spring curves and the switch of appearance behind the design tokens. A
 * spring is worked out as a formula and then handed to Qt as a Bézier spline, which any animation
 * can play.
 */
#include "UI/Design/Tokens.h"

#include <numbers>

namespace {

// A size of 12.5 gives 12 pixels and 12.6 gives 13; zero or less still gives 1.
QFont makeFont(const QString& family, qreal size, int weight) {
    QFont font(family);
    // Glyphs come in whole pixel sizes. Both families run wide, so a half size goes down.
    font.setPixelSize(std::max(1, qCeil(size - 0.5)));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias); // Colour fringes show on translucent windows.
    return font;
}

} // namespace

QFont TypoTokens::system(qreal size, int weight) {
    return makeFont("Inter", size, weight);
}

QFont TypoTokens::monospaced(qreal size, int weight) {
    QFont font = makeFont("JetBrains Mono", size, weight);
    // setStyleHint also sets the strategy, and would reset it to the default if the present one
    // were not passed on.
    font.setStyleHint(QFont::Monospace, font.styleStrategy());
    return font;
}

MotionCurve MotionCurve::spring(qreal response, qreal dampingFraction) {
    // At 0 the spring would never settle, and at 1 the frequency, a divisor below, would be 0.
    const qreal damping = std::clamp(dampingFraction, 0.05, 0.999);
    const qreal natural = 2 * std::numbers::pi / response;
    const qreal decay = damping * natural;
    const qreal frequency = natural * std::sqrt(1 - damping * damping);
    // The time in which the swing decays to a thousandth: a response of 0.38 with damping 0.86
    // takes about 0.486 s.
    const qreal seconds = std::log(1000) / decay;

    const auto point = [&](qreal progress) {
        const qreal t = progress * seconds;
        const qreal swing = std::cos(frequency * t) + decay / frequency * std::sin(frequency * t);
        return QPointF(progress, 1 - std::exp(-decay * t) * swing);
    };
    // The derivative of point by progress, not by time, hence the factor of seconds.
    const auto tangent = [&](qreal progress) {
        const qreal t = progress * seconds;
        return QPointF(1, seconds * natural * natural / frequency * std::exp(-decay * t) * std::sin(frequency * t));
    };

    constexpr int segments = 8;
    constexpr qreal step = 1.0 / segments;
    QEasingCurve easing(QEasingCurve::BezierSpline);
    for (int index = 1; index <= segments; ++index) {
        const qreal from = (index - 1) * step;
        const qreal to = index * step;
        // An easing has to end at 1, where the formula is still a trace away.
        const QPointF end = index == segments ? QPointF(1, 1) : point(to);
        // A cubic Bézier matches the slopes at both ends when its control points lie a third of
        // the step along the tangents.
        easing.addCubicBezierSegment(point(from) + tangent(from) * step / 3, end - tangent(to) * step / 3, end);
    }
    return {qRound(seconds * 1000), easing};
}

void ColorTokens::setDark(bool isDark) {
    // The new value is stored before the signal, so whoever reads a colour in response gets the
    // new one.
    if (std::exchange(m_isDark, isDark) != isDark)
        Q_EMIT changed();
}
