#pragma once

#include "Support/RawValue.h"

#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <QVector3D>

struct ParsedDataTable {
    QString title;
    QStringList headers;     ///< At least two. A blank one keeps its place.
    QList<QStringList> rows; ///< Each as long as the headers.
    QUuid id = QUuid::createUuid();

    /// Every cell quoted, with no line break after the last row.
    QString csvString() const;

    /// The indexes of the rows in the order of one column: numbers by value, then words. Equal rows keep their order.
    QList<qsizetype> rowOrder(qsizetype column, Qt::SortOrder order) const;

    bool operator==(const ParsedDataTable&) const = default;
};

enum class ChartKind { bar, line, scatter, donut };

/// These are also the labels that the user sees.
constexpr auto rawValues(ChartKind) {
    return std::array{"Bar", "Line & Area", "Scatter", "Donut"};
}

struct ChartPoint {
    QString label;
    QString series;
    double value = 0;
    QString secondaryNote;
    QUuid id = QUuid::createUuid();

    bool operator==(const ChartPoint&) const = default;
};

struct InteractiveChartSpec {
    QString title;
    QString subtitle;
    QString unitLabel;
    ChartKind defaultKind = ChartKind::bar;
    QList<ChartPoint> points;
    std::optional<ParsedDataTable> sourceTable;
    QUuid id = QUuid::createUuid();

    bool operator==(const InteractiveChartSpec&) const = default;
};

enum class Preset3DModelKind {
    rocket,
    velmoraMascot,
    dnaHelix,
    solarSystem,
    sportsCar,
    architectureTower,
    mathSurface,
    torusKnot,
    robotDrone,
};

constexpr auto rawValues(Preset3DModelKind) {
    return std::array{"rocket",       "velmora",      "dna_helix",  "solar_system", "sports_car",
                      "architecture", "math_surface", "torus_knot", "robot"};
}

QString sceneTitle(Preset3DModelKind preset);

/// A primitive that a brain described in its reply.
struct Custom3DNodeSpec {
    QString shape = "box";
    QVector3D position;
    QVector3D scale{1, 1, 1};
    QVector3D rotationDeg;
    QString colorHex = "#38BDF8"; ///< Not painted: custom nodes take the card's tint.
    float metallic = 0.35F;
    float roughness = 0.25F;
    QUuid id = QUuid::createUuid();

    bool operator==(const Custom3DNodeSpec&) const = default;
};

struct Interactive3DSceneSpec {
    QString title;
    QString subtitle;
    Preset3DModelKind preset = Preset3DModelKind::rocket;
    QList<Custom3DNodeSpec> customNodes; ///< When there are any, they are the model in place of the preset.
    std::optional<QUrl> exportedOBJURL;
    QUuid id = QUuid::createUuid();

    bool operator==(const Interactive3DSceneSpec&) const = default;
};
