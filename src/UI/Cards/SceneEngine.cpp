/*
 * Turns plain meshes into Qt Quick 3D geometries and hands the function out through a struct
 * behind one C symbol, so callers need only the SceneEngine type.
 */
#include "UI/Cards/SceneEngine.h"

#include <QQuick3DGeometry>

namespace {

template <typename T>
QByteArray bytesOf(const std::vector<T>& values) {
    // The bytes are copied, so the geometry does not depend on the mesh afterwards.
    return {reinterpret_cast<const char*>(values.data()), static_cast<qsizetype>(values.size() * sizeof(T))};
}

QObject* makeGeometry(const Mesh& mesh, bool isWireframe, QObject* parent) {
    using Attribute = QQuick3DGeometry::Attribute;
    using Primitive = QQuick3DGeometry::PrimitiveType;

    // The largest distance from zero on each axis gives a box centred on the origin: x from -1 to
    // 3 becomes -3 to 3.
    QVector3D reach;
    for (const Mesh::Vertex& vertex : mesh.vertices) {
        for (int axis = 0; axis < 3; ++axis)
            reach[axis] = std::max(reach[axis], std::abs(vertex.position[axis]));
    }

    auto* geometry = new QQuick3DGeometry;
    geometry->setParent(parent);
    geometry->setStride(sizeof(Mesh::Vertex));
    geometry->setVertexData(bytesOf(mesh.vertices));
    geometry->setIndexData(isWireframe ? bytesOf(mesh.edges) : bytesOf(mesh.triangles));
    geometry->setPrimitiveType(isWireframe ? Primitive::Lines : Primitive::Triangles);
    geometry->addAttribute(Attribute::PositionSemantic, offsetof(Mesh::Vertex, position), Attribute::F32Type);
    geometry->addAttribute(Attribute::NormalSemantic, offsetof(Mesh::Vertex, normal), Attribute::F32Type);
    geometry->addAttribute(Attribute::IndexSemantic, 0, Attribute::U32Type);
    geometry->setBounds(-reach, reach);
    return geometry;
}

} // namespace

extern "C" const void* velmoraEngine() {
    static constexpr SceneEngine engine{makeGeometry};
    return &engine;
}
