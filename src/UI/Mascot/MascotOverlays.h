#pragma once

#include "UI/Mascot/MascotTile.h"

/// What is drawn round the tile in the active states.
namespace MascotOverlays {

/// How far they reach beyond the tile, in whole points.
int margin(qreal side);

void drawListeningRings(QPainter& painter, const MascotTile& tile, double time, double level);

/// A stroke along part of the outline. `phase` and `length` are in turns.
void drawPerimeterTraveler(QPainter& painter, const MascotTile& tile, double phase, double length, const QColor& color);

void drawSpeakingBadge(QPainter& painter, const MascotTile& tile, double time, double level);

} // namespace MascotOverlays
