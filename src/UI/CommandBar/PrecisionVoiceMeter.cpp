/*
 * Draws a voice level meter as a row of rounded bars, centred vertically. Changes to the bands,
 * the active flag or the colour ask for a repaint. The active flag also switches the animation
 * clock that drives the shimmer.
 */
#include "UI/CommandBar/PrecisionVoiceMeter.h"

#include "Core/VoiceLevels.h"
#include "UI/Design/DS.h"

PrecisionVoiceMeter::PrecisionVoiceMeter() {
    setImplicitSize(totalWidth, 18);
    repaintOn(this, &PrecisionVoiceMeter::bandsChanged, &PrecisionVoiceMeter::activeChanged,
              &PrecisionVoiceMeter::colorChanged);
    connect(this, &PrecisionVoiceMeter::activeChanged, this, [this] { setAnimated(m_active); });
}

void PrecisionVoiceMeter::paint(QPainter* painter) {
    constexpr qreal barWidth = 2.5;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    for (int index = 0; index < VoiceLevels::bandCount; ++index) {
        // A band missing from a short or empty list reads as 0, which still draws a dot of
        // barWidth.
        const qreal level = m_bands.value(index);
        // Swings between 0.84 and 1.0, so shimmer can only shorten a bar; the index term keeps
        // neighbours out of step.
        const qreal shimmer = 0.92 + 0.08 * std::sin(14 * clock() + 0.7 * index);
        const qreal bar = m_active ? barWidth + (height() - barWidth) * std::clamp(shimmer * level, 0.0, 1.0) : 2;
        painter->setBrush(DS::alpha(m_color, m_active ? std::min(0.45 + 0.55 * (level + 0.15), 1.0) : 0.28));
        painter->drawRoundedRect(QRectF(4.5 * index, (height() - bar) / 2, barWidth, bar), barWidth / 2, barWidth / 2);
    }
}
