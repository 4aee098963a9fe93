/*
 * Builds the nine preset 3D models, each as a flat list of named parts with a shape, a material, a
 * position and a rotation. presetParts picks a builder by the numeric value of the preset and runs
 * it, so the parts are made anew on each call and the builders share no changing state. They do
 * share small helpers for colours, for points round the y axis and for loop counters that are
 * already floats. Positions are the centres of the shapes, and rotations are in radians.
 */
#include "Tools/Visuals/SceneModel.h"

#include <numbers>

namespace {

using namespace Shape;
using Parts = QList<ScenePart>;

constexpr float pi = std::numbers::pi_v<float>;
// An empty optional, which is not the same as black: the material names no colour, so whoever
// paints the part has to supply one.
constexpr std::optional<QColor> tinted;

QColor rgb(float red, float green, float blue, float opacity = 1) {
    return QColor::fromRgbF(red, green, blue, opacity);
}

QColor white(float level, float opacity = 1) {
    return rgb(level, level, level, opacity);
}

/// A point on a circle round the y axis.
QVector3D around(float radius, float angle, float y) {
    // Angle 0 lies on +x and pi / 2 on +z.
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

/// 0, 1, … as numbers to calculate with.
auto steps(int count) {
    // Floats, so that a builder can write i / 15 or i / 10 and get a fraction; with ints the
    // division would cut it to 0.
    return std::views::iota(0, count) | std::views::transform([](int step) { return static_cast<float>(step); });
}

ScenePart part(const char* name, Any shape, SceneMaterial material, QVector3D position = {}, QVector3D rotation = {}) {
    return {name, shape, material, position, rotation};
}

Parts rocket() {
    const SceneMaterial glass{tinted, 0.8, 0.1, 0.35};
    // The parts are placed to meet: the body is 2.1 high and ends at y = 1.05, and the nose, 0.95
    // high with its centre at 1.52, begins at 1.045.
    Parts parts{
        part("Body", Cylinder{0.52, 2.1}, {white(0.92), 0.55, 0.2}),
        part("Nose", Cone{0.02, 0.52, 0.95}, {tinted, 0.65, 0.18}, {0, 1.52, 0}),
        part("Window", Sphere{0.16}, glass, {0, 0.45, 0.44}),
        part("Window", Sphere{0.16}, glass, {0, 0, 0.44}),
    };
    for (const float i : steps(4)) {
        const float angle = i * pi / 2;
        // The yaw makes each fin stick out from the hull. A turn by pi / 2 - angle about y takes
        // the box's z axis, its 0.55 side, to (cos angle, 0, sin angle), the direction in which
        // around() has placed it.
        parts << part("Fin", Box{0.1, 0.72, 0.55, 0.02}, {tinted, 0.6, 0.2}, around(0.58, angle, -0.78),
                      {0, pi / 2 - angle, 0});
    }
    parts << part("Nozzle", Cone{0.28, 0.42, 0.42}, {white(1.0F / 3), 0.85, 0.25}, {0, -1.22, 0})
          << part("Flame", Cone{0.32, 0.02, 0.55}, {rgb(1, 0.52, 0.12, 0.9), 0.1, 0.1, 0.9}, {0, -1.55, 0});
    return parts;
}

Parts mascot() {
    const QColor fur = rgb(0.95, 0.88, 0.76);
    const QColor dark = rgb(0.36, 0.24, 0.16);
    Parts parts{
        part("Body", Capsule{0.72, 1.85}, {fur, 0.12, 0.55}, {0, -0.25, 0}, {0, 0, pi / 2}),
        part("Head", Sphere{0.62}, {fur, 0.12, 0.5}, {0.68, 0.48, 0}),
        part("Snout", Box{0.44, 0.32, 0.38, 0.14}, {fur, 0.1, 0.5}, {1.18, 0.38, 0}),
        part("Nose", Sphere{0.1}, {dark, 0.3, 0.2}, {1.4, 0.46, 0}),
    };
    // The sign mirrors the pair across the plane z = 0. It flips the tilt of the ear along with
    // its offset, so the two ears lean opposite ways.
    for (const float side : {-1.0F, 1.0F}) {
        parts << part("Ear", Box{0.22, 0.52, 0.16, 0.07}, {dark, 0.15, 0.55}, {0.55, 0.42, 0.56F * side},
                      {0.2F * side, 0, 0})
              << part("Eye", Sphere{0.07}, {white(0), 0.8, 0.1}, {1.15, 0.7, 0.27F * side});
    }
    parts << part("Collar", Torus{0.5, 0.07}, {tinted, 0.7, 0.2}, {0.46, 0.12, 0}, {0, 0, -0.55});
    for (const float x : {-0.52F, 0.48F}) {
        for (const float z : {-0.36F, 0.36F})
            parts << part("Leg", Capsule{0.17, 0.78}, {fur, 0.12, 0.55}, {x, -1.02, z});
    }
    parts << part("Tail", Capsule{0.11, 0.65}, {dark, 0.15, 0.55}, {-0.98, 0.18, 0}, {0, 0, 0.65});
    return parts;
}

Parts dnaHelix() {
    Parts parts;
    // Dividing by 15, one less than the count, makes the last step land on the end: y runs from
    // -1.55 to 1.55 and the angle from 0 to 2.5 pi, one and a quarter turns. Change 16 and 15
    // together.
    for (const float i : steps(16)) {
        const float y = i / 15 * 3.1F - 1.55F;
        const float angle = i / 15 * pi * 2.5F;
        // The strands are half a turn apart, so they face each other across the axis. The rung is
        // tipped by pi / 2 to lie along x and then turned by -angle to point at both beads; its
        // length of 1.7 is twice the radius of 0.85.
        parts << part("StrandA", Sphere{0.14}, {tinted, 0.6, 0.18}, around(0.85, angle, y))
              << part("StrandB", Sphere{0.14}, {rgb(0.96, 0.42, 0.55), 0.6, 0.18}, around(0.85, angle + pi, y))
              << part("Rung", Cylinder{0.04, 1.7}, {white(0.88), 0.4, 0.3}, {0, y, 0}, {0, -angle, pi / 2});
    }
    return parts;
}

Parts solarSystem() {
    struct Planet {
        float radius, planetRadius;
        std::optional<QColor> color;
        bool hasRing;
    };
    const std::array<Planet, 3> planets{{
        {1.15, 0.14, rgb(0.35, 0.68, 0.98), false},
        {1.75, 0.22, tinted, true},
        {2.4, 0.17, rgb(0.92, 0.45, 0.32), false},
    }};

    Parts parts{part("Sun", Sphere{0.62}, {rgb(1, 0.74, 0.18), 0.2, 0.2, 0.65})};
    for (float i = 0; const Planet& planet : planets) {
        // The planets stand at 0.5, 2.6 and 4.7 radians, so they do not line up, and each is 0.08
        // higher than the one before. The orbits stay at height 0.
        const QVector3D centre = around(planet.radius, i * 2.1F + 0.5F, i * 0.08F);
        parts << part("Orbit", Torus{planet.radius, 0.012}, {white(0.55, 0.6), 0.3, 0.4})
              << part("Planet", Sphere{planet.planetRadius}, {planet.color, 0.45, 0.25}, centre);
        // The ring grows with its planet: 1.85 * 0.22 gives a radius of about 0.41, well clear of
        // the surface.
        if (planet.hasRing)
            parts << part("Ring", Torus{1.85F * planet.planetRadius, 0.03}, {white(0.9, 0.85), 0.5, 0.2}, centre,
                          {0.35, 0, 0.2});
        ++i;
    }
    return parts;
}

Parts sportsCar() {
    Parts parts{
        part("Chassis", Box{2.35, 0.38, 1.12, 0.1}, {tinted, 0.78, 0.16}, {0, -0.55, 0}),
        part("Cabin", Box{1.18, 0.36, 0.94, 0.14}, {white(0.16, 0.95), 0.9, 0.08}, {-0.08, -0.22, 0}),
    };
    for (const float x : {-0.74F, 0.74F}) {
        // A cylinder stands along y, so the quarter turn about x lays the wheel's axle along z,
        // across the car.
        for (const float z : {-0.56F, 0.56F})
            parts << part("Wheel", Cylinder{0.26, 0.18}, {white(0.15), 0.4, 0.45}, {x, -0.68, z}, {pi / 2, 0, 0});
    }
    return parts;
}

Parts tower() {
    Parts parts;
    for (const float i : steps(5)) {
        const float size = 1 - 0.13F * i;
        // One part is added per floor, so the size of the list is the floor's index here: floors
        // 0, 2 and 4 are tinted. Adding another part inside the loop would upset the pattern.
        const auto material =
            parts.size() % 2 == 0 ? SceneMaterial{tinted, 0.75, 0.15} : SceneMaterial{white(0.9), 0.5, 0.25};
        // Floors are 0.52 high but 0.58 apart, which leaves a gap of 0.06. Each is 13% of the base
        // size smaller than the one below and twisted 0.08 radians further.
        parts << part("Floor", Box{1.65F * size, 0.52, 1.35F * size, 0.05}, material, {0, 0.58F * i - 1.25F, 0},
                      {0, 0.08F * i, 0});
    }
    parts << part("Spire", Cone{0.01, 0.12, 0.85}, {tinted, 0.85, 0.12}, {0, 1.75, 0});
    return parts;
}

Parts waveSurface() {
    Parts parts;
    for (const float i : steps(11)) {
        for (const float j : steps(11)) {
            // i / 10 runs from 0 to 1, so the grid spans -1.6 to 1.6 in steps of 0.32, and columns
            // 0.22 wide keep a gap of 0.1.
            const float x = (i / 10 - 0.5F) * 3.2F;
            const float z = (j / 10 - 0.5F) * 3.2F;
            const float wave = 0.55F * std::cos(2.1F * std::hypot(x, z));
            // The height is at least 0.5, as the wave never falls below -0.55. Raising the centre
            // by half the wave keeps every foot at -1.325, so only the tops move: at the middle
            // the wave is 0.55 and the top is at 0.275.
            parts << part("Column", Box{0.22, wave + 1.05F, 0.22, 0.04}, {tinted, 0.65, 0.2}, {x, wave / 2 - 0.8F, z});
        }
    }
    return parts;
}

Parts torusKnot() {
    Parts parts;
    for (const float i : steps(64)) {
        // Divided by the full count, since the curve is closed: a bead at i = 64 would sit on bead
        // 0. It goes twice round the y axis while the radius swings three times between 0.5 and
        // 1.2.
        const float t = 2 * pi * i / 64;
        parts << part("Bead", Sphere{0.16}, {tinted, 0.78, 0.14},
                      around(0.85F + 0.35F * std::cos(3 * t), 2 * t, 0.55F * std::sin(3 * t)));
    }
    return parts;
}

Parts robot() {
    return {
        part("Torso", Box{1.1, 1.25, 0.78, 0.14}, {white(0.88), 0.65, 0.2}, {0, -0.25, 0}),
        part("Head", Box{0.86, 0.62, 0.68, 0.12}, {white(0.92), 0.65, 0.2}, {0, 0.82, 0}),
        part("Visor", Box{0.68, 0.22, 0.12, 0.05}, {tinted, 0.9, 0.08, 0.55}, {0, 0.84, 0.32}),
        part("Antenna", Cylinder{0.03, 0.38}, {tinted, 0.8, 0.15}, {0, 1.28, 0}),
    };
}

} // namespace

QList<ScenePart> SceneModel::presetParts(Preset3DModelKind preset) {
    // Indexed by the enum's value, so the order must be that of the enumerators.
    static constexpr std::array builders{rocket, mascot,      dnaHelix,  solarSystem, sportsCar,
                                         tower,  waveSurface, torusKnot, robot};
    // This compares the counts only. Two builders in the wrong order would still compile and show
    // each other's model.
    static_assert(builders.size() == rawValues(Preset3DModelKind{}).size());
    return builders.at(std::to_underlying(preset))();
}
