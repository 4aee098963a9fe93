/*
 * Turns primitive shapes into triangles with normals and into wireframe lines. Round shapes are an
 * outline revolved about the y axis, while boxes and pyramids are made of flat sides. Both go
 * through addSheet, which gives the triangles their winding, so callers must lay out rows and
 * columns as it expects. The finished mesh can then be placed with transform and joined to others
 * with append.
 */
#include "Tools/Visuals/Mesh.h"

#include <numbers>

namespace {

constexpr float pi = std::numbers::pi_v<float>;

/// Adds a sheet of rows × columns vertices. Seen from outside, rows run upwards and columns to the right.
template <typename VertexAt>
void addSheet(Mesh& mesh, quint32 rows, quint32 columns, VertexAt vertexAt) {
    // The mesh may already hold other sheets, as with the six sides of a box, so the indices start
    // after them.
    const auto first = static_cast<quint32>(mesh.vertices.size());
    for (quint32 row = 0; row < rows; ++row) {
        for (quint32 column = 0; column < columns; ++column)
            mesh.vertices.push_back(vertexAt(row, column));
    }

    // At the pole of a sphere or the tip of a pyramid a whole row lies in one point. Triangles
    // with two corners less than about 0.00001 apart have no area and are left out, but their
    // vertices stay, so the index arithmetic still holds.
    const auto areApart = [&mesh](quint32 a, quint32 b) {
        return (mesh.vertices[a].position - mesh.vertices[b].position).lengthSquared() > 1e-10F;
    };
    const auto addTriangle = [&](quint32 a, quint32 b, quint32 c) {
        if (areApart(a, b) && areApart(b, c) && areApart(c, a))
            mesh.triangles.push_back({a, b, c});
    };
    for (quint32 row = 0; row < rows; ++row) {
        for (quint32 column = 0; column < columns; ++column) {
            const quint32 here = first + row * columns + column;
            const bool hasRight = column + 1 < columns;
            const bool hasAbove = row + 1 < rows;
            // Lines go only to the right and upwards, so that neighbouring cells do not write a
            // shared line twice.
            if (hasRight)
                mesh.edges.push_back({here, here + 1});
            if (hasAbove)
                mesh.edges.push_back({here, here + columns});
            if (hasRight && hasAbove) {
                addTriangle(here, here + 1, here + columns + 1);
                addTriangle(here, here + columns + 1, here + columns);
            }
        }
    }
}

/// An outline in the x-y plane, from the bottom up, with x the distance from the axis.
using Profile = std::vector<Mesh::Vertex>;

// Adds steps + 1 points, as both ends are included. The count of steps must be above 0, because it
// divides.
void addArc(Profile& profile, QVector3D centre, float radius, float from, float to, int steps) {
    for (int step = 0; step <= steps; ++step) {
        const float angle = std::lerp(from, to, static_cast<float>(step) / static_cast<float>(steps));
        const QVector3D normal(std::cos(angle), std::sin(angle), 0);
        profile.push_back({centre + radius * normal, normal});
    }
}

/// Each side of a box, as its outward and its upward direction.
constexpr std::array<std::array<QVector3D, 2>, 6> boxSides{{
    {{{1, 0, 0}, {0, 1, 0}}},
    {{{-1, 0, 0}, {0, 1, 0}}},
    {{{0, 0, 1}, {0, 1, 0}}},
    {{{0, 0, -1}, {0, 1, 0}}},
    {{{0, 1, 0}, {0, 0, 1}}},
    {{{0, -1, 0}, {0, 0, 1}}},
}};

// The visitor for Shape::Any, with one call operator for each shape. A shape added to the variant
// needs its own operator here, or std::visit will not compile.
struct Tessellator {
    bool isSmooth;

    /// Segments in a full circle: a multiple of four that grows with the radius.
    int segments(float radius) const {
        // For a radius of 0.6 the smooth root term is 9.3, rounded up to 10, which gives 40
        // segments; the coarse one is 3.9, which gives 16. The factor of four lets a sphere take
        // half of them and a capsule cap a quarter without a remainder.
        const int quarter = static_cast<int>(std::ceil(std::sqrt(radius) * (isSmooth ? 12.0F : 5.0F)));
        return 4 * std::max(quarter, isSmooth ? 3 : 1);
    }

    Mesh revolved(const Profile& profile, float radius) const {
        const int around = segments(radius);
        Mesh mesh;
        addSheet(mesh, profile.size(), around + 1, [&](quint32 row, quint32 column) {
            // The last column repeats the first, and the remainder gives it the very same angle,
            // so the seam closes without a rounding gap.
            const float angle = 2 * pi * static_cast<float>(column % around) / static_cast<float>(around);
            // Angle 0 faces +z and the turn goes towards +x, which is to the right seen from
            // outside, as addSheet needs.
            const auto turned = [angle](QVector3D v) {
                return QVector3D(v.x() * std::sin(angle), v.y(), v.x() * std::cos(angle));
            };
            return Mesh::Vertex{turned(profile[row].position), turned(profile[row].normal)};
        });
        return mesh;
    }

    Mesh operator()(const Shape::Sphere& sphere) const {
        Profile profile;
        addArc(profile, {}, sphere.radius, -pi / 2, pi / 2, segments(sphere.radius) / 2);
        return revolved(profile, sphere.radius);
    }

    Mesh operator()(const Shape::Capsule& capsule) const {
        const float radius = capsule.capRadius;
        // With a radius of 0.35 and a height of 1.2 the cap centres lie at y = ±0.25. The straight
        // side is the strip between the two arcs, so the height must be at least twice the radius
        // for the outline to keep rising.
        const QVector3D capCentre(0, capsule.height / 2 - radius, 0);
        Profile profile;
        addArc(profile, -capCentre, radius, -pi / 2, 0, segments(radius) / 4);
        addArc(profile, capCentre, radius, 0, pi / 2, segments(radius) / 4);
        return revolved(profile, radius);
    }

    Mesh operator()(const Shape::Torus& torus) const {
        Profile profile;
        addArc(profile, {torus.ringRadius, 0, 0}, torus.pipeRadius, -pi, pi, segments(torus.pipeRadius));
        return revolved(profile, torus.ringRadius + torus.pipeRadius);
    }

    Mesh operator()(const Shape::Cone& cone) const {
        const QVector3D up(0, 1, 0);
        // At right angles to the side: for radii 0 and 0.6 and a height of 1.2 it is (1.2, 0.6)
        // before scaling, and the side runs along (-0.6, 1.2).
        const QVector3D slant = QVector3D(cone.height, cone.bottomRadius - cone.topRadius, 0).normalized();
        const QVector3D top = up * cone.height / 2;
        const QVector3D topRim = top + QVector3D(cone.topRadius, 0, 0);
        const QVector3D bottomRim = -top + QVector3D(cone.bottomRadius, 0, 0);
        // Each rim appears twice, with the normal of the cap and with that of the side, so the
        // edge is shaded sharply. The empty strip between the two copies yields no triangles.
        return revolved({{-top, -up}, {bottomRim, -up}, {bottomRim, slant}, {topRim, slant}, {topRim, up}, {top, up}},
                        std::max(cone.topRadius, cone.bottomRadius));
    }

    Mesh operator()(const Shape::Cylinder& cylinder) const {
        return (*this)(Shape::Cone{cylinder.radius, cylinder.radius, cylinder.height});
    }

    /// The six sides of a smaller box, pushed out by the chamfer. Each side bends halfway round its edges.
    Mesh operator()(const Shape::Box& box) const {
        const QVector3D half = QVector3D(box.width, box.height, box.length) / 2;
        // The limit keeps the core from turning negative in a thin box. A unit box with a chamfer
        // of 0.08 has a core that reaches 0.42 from the centre.
        const float chamfer = isSmooth ? std::min({box.chamfer, half.x(), half.y(), half.z()}) : 0;
        const QVector3D core = half - QVector3D(chamfer, chamfer, chamfer);
        // The slope of the normal at each line across a side. The first half of the lines lie at its near edge.
        const std::vector slopes =
            isSmooth ? std::vector{-1.0F, -0.414F, 0.0F, 0.0F, 0.414F, 1.0F} : std::vector{0.0F, 0.0F};
        const auto edge = [&slopes](quint32 line) { return line < slopes.size() / 2 ? -1.0F : 1.0F; };

        Mesh mesh;
        for (const auto& [out, up] : boxSides) {
            const QVector3D right = QVector3D::crossProduct(up, out);
            addSheet(mesh, slopes.size(), slopes.size(), [&](quint32 row, quint32 column) {
                // A slope of 0.414 tilts the normal by 22.5° and a slope of 1 by 45°, where the
                // neighbouring side takes over. Lines at the same edge share one core point and
                // differ only by the push along the normal.
                const QVector3D normal = (out + slopes[row] * up + slopes[column] * right).normalized();
                return Mesh::Vertex{(out + edge(row) * up + edge(column) * right) * core + chamfer * normal, normal};
            });
        }
        return mesh;
    }

    /// A box without a top, whose upper corners meet in the middle.
    Mesh operator()(const Shape::Pyramid& pyramid) const {
        const QVector3D half = QVector3D(pyramid.width, pyramid.height, pyramid.length) / 2;
        Mesh mesh;
        for (const auto& [out, up] : boxSides) {
            if (out.y() > 0)
                continue;
            const QVector3D right = QVector3D::crossProduct(up, out);
            // The normal of the plane from the base edge to the tip. A width of 1 and a height of
            // 1.2 give 1 / 0.5 = 2 outwards and 1 / 1.2 = 0.83 upwards before scaling.
            const QVector3D normal = out.y() < 0 ? out : (out / half + up / (2 * half.y())).normalized();
            addSheet(mesh, 2, 2, [&](quint32 row, quint32 column) {
                const QVector3D corner = (out + (row ? up : -up) + (column ? right : -right)) * half;
                return Mesh::Vertex{corner.y() > 0 ? QVector3D(0, half.y(), 0) : corner, normal};
            });
        }
        return mesh;
    }
};

} // namespace

Mesh Mesh::of(const Shape::Any& shape, Detail detail) {
    return std::visit(Tessellator{detail == Detail::smooth}, shape);
}

void Mesh::transform(const QMatrix4x4& matrix) {
    // Under an uneven scale the plain matrix would tilt normals off their surface; the inverse
    // transpose keeps them at right angles. If an axis is scaled to 0 there is no inverse, and Qt
    // returns the identity.
    const QMatrix4x4 forNormals = matrix.inverted().transposed();
    for (Vertex& vertex : vertices)
        vertex = {matrix.map(vertex.position), forNormals.mapVector(vertex.normal).normalized()};
    if (matrix.determinant() < 0) { // A mirror image is inside out.
        for (Triangle& triangle : triangles)
            std::swap(triangle[1], triangle[2]);
    }
}

void Mesh::append(const Mesh& other) {
    // Must be read before the insertion, since it is the index that the first added vertex will
    // get.
    const auto offset = static_cast<quint32>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const auto& [a, b, c] : other.triangles)
        triangles.push_back({a + offset, b + offset, c + offset});
    for (const auto& [a, b] : other.edges)
        edges.push_back({a + offset, b + offset});
}
