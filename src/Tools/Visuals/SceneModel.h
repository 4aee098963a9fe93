#pragma once

#include "Tools/Visuals/Mesh.h"
#include "Tools/Visuals/VisualSpecs.h"

#include <QColor>

struct SceneMaterial {
    std::optional<QColor> color; ///< None for the scene's accent.
    float metalness = 0;
    float roughness = 0;
    float glow = 0; ///< How much of its own colour it emits.

    bool operator==(const SceneMaterial&) const = default;
};

struct ScenePart {
    QString name;
    Shape::Any shape;
    SceneMaterial material;
    QVector3D position;
    QVector3D rotation; ///< Radians about x, y and z; z is applied first and x last.
    QVector3D scale{1, 1, 1};

    /// In the scene's coordinates.
    Mesh mesh(Mesh::Detail detail) const;
};

/// What a scene consists of, for both the viewport and the export. The y axis points up.
namespace SceneModel {

inline constexpr int accentCount = 4;
QColor accent(int tintIndex);

/// The custom nodes or, when there are none, the preset.
QList<ScenePart> parts(const Interactive3DSceneSpec& scene);
QList<ScenePart> presetParts(Preset3DModelKind preset);

/// The disc under the model, which is no part of it.
ScenePart floor();

/// All the parts of one material, which are drawn in one go.
struct Batch {
    SceneMaterial material;
    Mesh mesh;
};
std::vector<Batch> batches(const QList<ScenePart>& parts, Mesh::Detail detail);

} // namespace SceneModel
