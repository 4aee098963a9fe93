#pragma once

#include <QMatrix4x4>
#include <QVector3D>

#include <array>
#include <variant>
#include <vector>

/// Primitives, centred on the origin with their axis along y.
namespace Shape {

struct Box {
    float width, height, length, chamfer;
};
struct Sphere {
    float radius;
};
struct Cylinder {
    float radius, height;
};
struct Cone {
    float topRadius, bottomRadius, height;
};
struct Capsule {
    float capRadius, height; ///< The height includes the caps.
};
struct Torus {
    float ringRadius, pipeRadius;
};
struct Pyramid {
    float width, height, length;
};

using Any = std::variant<Box, Sphere, Cylinder, Cone, Capsule, Torus, Pyramid>;

} // namespace Shape

struct Mesh {
    struct Vertex {
        QVector3D position;
        QVector3D normal;
    };
    using Triangle = std::array<quint32, 3>;
    using Edge = std::array<quint32, 2>;

    /// A wireframe is coarse, or its lines would run together.
    enum class Detail { smooth, coarse };

    std::vector<Vertex> vertices;
    std::vector<Triangle> triangles; ///< Counter-clockwise, seen from outside.
    std::vector<Edge> edges;         ///< The lines of the wireframe.

    static Mesh of(const Shape::Any& shape, Detail detail);

    void transform(const QMatrix4x4& matrix);
    void append(const Mesh& other);
};
