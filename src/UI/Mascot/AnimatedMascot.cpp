/*
 * Paints the mascot in layers: listening rings beneath, then the tile, the posed ink and the
 * hairline, then the marks of the other states on top. A change of state goes to m_motion with the
 * time on the shared clock, and paint asks it for each state's weight and for the pose at the
 * current time, so two states can show while one fades into the other.
 */
#include "UI/Mascot/AnimatedMascot.h"

#include "Platform/Appearance/Appearance.h"
#include "UI/Design/DS.h"
#include "UI/Mascot/MascotOverlays.h"

namespace {

/// Idle, the mascot only breathes, by less than a pixel a second; the other states move it, or something round it, a
/// few pixels a frame even at this rate.
int framesPerSecond(MascotState state) {
    return state == MascotState::idle ? 10 : 30;
}

} // namespace

AnimatedMascot::AnimatedMascot(QQuickItem* parent) : PaintedItem(parent) {
    repaintOn(this, &AnimatedMascot::mascotStateChanged, &AnimatedMascot::levelChanged, &AnimatedMascot::sideChanged);
    connect(this, &AnimatedMascot::isStillChanged, this,
            [this] { setAnimated(!m_isStill, framesPerSecond(m_motion.state())); });
    connect(this, &AnimatedMascot::mascotStateChanged, this, [this] {
        // A raw value that names no state counts as idle. The time must come from the clock that
        // paint uses, or the fade would be measured from the wrong moment.
        m_motion.change(fromRawValue<MascotState>(m_mascotState).value_or(MascotState::idle), clock());
        // The fade from the state before moves as fast as either.
        setAnimated(!m_isStill, 30);
        // Starting a running timer begins it anew, so after several quick changes the rate drops
        // only when the last fade is over.
        m_fadeEnd.start();
    });
    m_fadeEnd.setSingleShot(true);
    m_fadeEnd.setInterval(std::chrono::milliseconds(static_cast<int>(1000 * MascotMotion::fadeSeconds)));
    m_fadeEnd.callOnTimeout(this, [this] { setAnimated(!m_isStill, framesPerSecond(m_motion.state())); });
    setAnimated(true, framesPerSecond(MascotState::idle));
}

int AnimatedMascot::margin() const {
    return MascotOverlays::margin(m_side);
}

void AnimatedMascot::paint(QPainter* painter) {
    using namespace MascotOverlays;
    const bool isStill = m_isStill || isHeldStill();
    // The exchange stands first so that it runs at every paint. It yields false at the first one,
    // where settling makes the mascot appear in its state without a fade.
    if (!std::exchange(m_hasAppeared, true) || isStill)
        m_motion.settle();
    const double time = clock();
    // Not just a test: it leaves the painter at the state's weight, and the drawing that follows
    // relies on that opacity.
    const auto shows = [&](MascotState state) {
        painter->setOpacity(m_motion.weight(state, time));
        return painter->opacity() > 0;
    };

    const MascotTile tile{m_side, Appearance::shared().isDark()};
    // From here on the origin is the tile's corner, and the overlays have the margin to spill
    // into.
    painter->translate(margin(), margin());
    if (shows(MascotState::listening))
        drawListeningRings(*painter, tile, time, m_level);

    // The test above has changed the opacity, to 0 when the mascot is not listening.
    painter->setOpacity(1);
    tile.drawBackground(*painter);
    drawInk(*painter, tile, isStill ? Pose() : m_motion.pose(time, m_level));
    tile.drawHairline(*painter);

    if (shows(MascotState::thinking))
        drawPerimeterTraveler(*painter, tile, time * 0.9, 0.22, DS::colors().accent());
    if (shows(MascotState::proactiveCoPilot))
        drawPerimeterTraveler(*painter, tile, time * 0.35, 0.35, DS::colors().yellow());
    if (shows(MascotState::speaking))
        drawSpeakingBadge(*painter, tile, time, m_level);
}

void AnimatedMascot::drawInk(QPainter& painter, const MascotTile& tile, const Pose& pose) const {
    const auto ink =
        FittedInk::fitOrSymbol(tile.crop(), tile.rect().center(), tile.inkBox(), pixelRatio(), tile.inkColor());
    // The pose turns and stretches the ink about the middle of its lower edge, so it stays on its
    // foot.
    const QPointF foot(ink.frame.center().x(), ink.frame.bottom());
    painter.save();
    // Set before the transforms, so the clip stays with the tile while the ink moves inside it.
    painter.setClipPath(tile.outline());
    // Offsets are in sixtieths of the side: 3 on a tile of 120 moves the ink by 6.
    painter.translate(foot + QPointF(0, tile.side * pose.offsetY / 60));
    painter.rotate(pose.rotation);
    painter.scale(pose.scaleX, pose.scaleY);
    painter.translate(-foot);
    ink.draw(painter);
    painter.restore();
}
