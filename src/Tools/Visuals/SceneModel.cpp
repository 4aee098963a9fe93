/*
 * Turns a scene description into parts, and parts into meshes in the scene's coordinates. Parts of
 * equal material can then be joined into batches, which works because their vertices are already
 * placed.
 */
#include "Tools/Visuals/SceneModel.h"

#include <QtMath>

namespace {

Shape::Any shapeNamed(const QString& name) {
    static const QHash<QString, Shape::Any> shapes{
        {"sphere", Shape::Sphere{0.6}},         {"cylinder", Shape::Cylinder{0.5, 1.2}},
        {"cone", Shape::Cone{0, 0.6, 1.2}},     {"torus", Shape::Torus{0.8, 0.22}},
        {"capsule", Shape::Capsule{0.35, 1.2}}, {"pyramid", Shape::Pyramid{1, 1.2, 1}},
    };
    // An unknown name gives the box, and so does "box" itself, which has no entry.
    return shapes.value(name.toLower(), Shape::Box{1, 1, 1, 0.08});
}

} // namespace

Mesh ScenePart::mesh(Mesh::Detail detail) const {
    QMatrix4x4 placement;
    // Each call multiplies on the right, so the last one acts first: a vertex is scaled, turned
    // about z, y and x, and then moved. Another order would shear turned parts or swing them about
    // the origin.
    placement.translate(position);
    placement.rotate(qRadiansToDegrees(rotation.x()), 1, 0, 0);
    placement.rotate(qRadiansToDegrees(rotation.y()), 0, 1, 0);
    placement.rotate(qRadiansToDegrees(rotation.z()), 0, 0, 1);
    placement.scale(scale);
    Mesh placed = Mesh::of(shape, detail);
    placed.transform(placement);
    return placed;
}

QColor SceneModel::accent(int tintIndex) {
    static const std::array<QColor, accentCount> palette{
        QColor::fromRgbF(0.22, 0.74, 0.97), QColor::fromRgbF(0.96, 0.65, 0.18), QColor::fromRgbF(0.20, 0.83, 0.60),
        QColor::fromRgbF(0.95, 0.33, 0.45)};
    // The remainder of a negative index is negative or 0, so -5 gives -1 and then 1. Taking it
    // before abs() keeps the result within 0 to 3 for any int.
    return palette.at(std::abs(tintIndex % accentCount));
}

QList<ScenePart> SceneModel::parts(const Interactive3DSceneSpec& scene) {
    if (scene.customNodes.isEmpty())
        return presetParts(scene.preset);
    QList<ScenePart> parts;
    for (const Custom3DNodeSpec& node : scene.customNodes) {
        // The empty colour lets the node take the scene's accent. Degrees become radians here, as
        // ScenePart expects.
        parts.append({"Node",
                      shapeNamed(node.shape),
                      {std::nullopt, node.metallic, node.roughness},
                      node.position,
                      node.rotationDeg * qDegreesToRadians(1.0F),
                      node.scale});
    }
    return parts;
}

ScenePart SceneModel::floor() {
    return {.name = "Floor",
            .shape = Shape::Cylinder{3.4, 0.08},
            .material = {QColor::fromRgbF(0.14, 0.16, 0.22), 0.6, 0.35},
            .position = {0, -1.85, 0}};
}

std::vector<SceneModel::Batch> SceneModel::batches(const QList<ScenePart>& parts, Mesh::Detail detail) {
    std::vector<Batch> batches;
    for (const ScenePart& part : parts) {
        // Materials must be equal in all their fields to share a batch. Batches keep the order in
        // which their materials first appear.
        if (const auto batch = std::ranges::find(batches, part.material, &Batch::material); batch != batches.end())
            batch->mesh.append(part.mesh(detail));
        else
            batches.push_back({part.material, part.mesh(detail)});
    }
    return batches;
}
