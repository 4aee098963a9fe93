/*
 * Follows a 3D request from its wording or a block of JSON through the scene parts and their
 * meshes to an OBJ file on disk. Presets are chosen by words, custom nodes are read with limits,
 * and mesh geometry is verified by its enclosed volume. The export test loads every preset's file
 * with the external `assimp` tool, which must be installed. Files are written beneath the
 * sandbox's Downloads folder.
 */
#include "TestSupport/Testing.h"
#include "Tools/Visuals/InteractiveVisualsService.h"
#include "Tools/Visuals/SceneModel.h"

#include <QProcess>

#include <numbers>

namespace {

using Visuals = InteractiveVisualsService;
using enum Preset3DModelKind;

/// Positive for a closed mesh whose triangles face outwards.
double volumeOf(const Mesh& mesh) {
    double volume = 0;
    for (const auto& [a, b, c] : mesh.triangles) {
        const auto at = [&mesh](quint32 index) { return mesh.vertices[index].position; };
        // Each triangle forms a tetrahedron with the origin, whose signed volume is a·(b×c)/6. For
        // a closed mesh the parts outside cancel out, so the sum does not depend on where the
        // shape stands.
        volume += QVector3D::dotProduct(at(a), QVector3D::crossProduct(at(b), at(c))) / 6;
    }
    return volume;
}

// The prompt is a plain "hello", so the block alone must call for a scene. `value()` throws
// without one, which means that even a block with no usable nodes has to produce a scene.
QList<Custom3DNodeSpec> nodesOf(const QString& json) {
    return Visuals::requestedScene("hello", "```3d\n" + json + "```").value().customNodes;
}

TEST(Scenes, GetThePresetOfTheirWordsAsPlainSubstrings) {
    // Precedence matters where several words match: "carpet" contains "car" but gets the mascot,
    // and "a rocket in space" gets the rocket although "a space station" gets the solar system.
    const QList<std::pair<QString, Preset3DModelKind>> cases{
        {"an orbital station", solarSystem},
        {"a carpet", velmoraMascot},
        {"Atomic structure", dnaHelix},
        {"a robot dog", velmoraMascot},
        {"a space station", solarSystem},
        {"a rocket in space", rocket},
        {"two cars", sportsCar},
        {"a 3d graph of sin(x)", mathSurface},
        {"DNA", dnaHelix},
        {"a bottle tower", architectureTower},
        {"a knot", torusKnot},
        {"a drone", robotDrone},
    };
    for (const auto& [text, preset] : cases)
        EXPECT_EQ(Visuals::classify3DPreset(text), preset) << text;
    EXPECT_FALSE(Visuals::requestedScene("tell me about rockets", "Here is a 3d model."));
}

TEST(Scenes, TakeWhatIsUsableOfABlock) {
    const auto nodes =
        nodesOf(R"([{"shape": "SPHERE", "position": [1, 2], "scale": [1e300, 2, 3], "rotation": [1, "x", 3]}])");
    ASSERT_EQ(nodes.size(), 1);
    // A vector with a missing or non-numeric component is dropped whole and becomes zero, not
    // filled in part. An oversized scale is limited per component: 1e300 becomes 10,000 while 2
    // and 3 stay.
    EXPECT_EQ(nodes[0].position, QVector3D());
    EXPECT_EQ(nodes[0].rotationDeg, QVector3D());
    EXPECT_EQ(nodes[0].scale, QVector3D(10'000, 2, 3));
    const auto parts = SceneModel::parts({.customNodes = nodes});
    ASSERT_EQ(parts.size(), 1);
    EXPECT_TRUE(std::holds_alternative<Shape::Sphere>(parts[0].shape));

    for (const char* json : {"[", "{}", "[{}, 3]"})
        EXPECT_TRUE(nodesOf(json).isEmpty()) << json;
    // Empty objects count as nodes, so 5001 of them show the cap of 256.
    EXPECT_EQ(nodesOf('[' + QString("{},").repeated(5000) + "{}]").size(), 256);
}

TEST(Meshes, EncloseTheVolumeOfTheirShapeEvenWhenMirrored) {
    constexpr double pi = std::numbers::pi;
    const QList<std::pair<Shape::Any, double>> cases{
        {Shape::Box{1, 2, 3, 0.05}, 6}, {Shape::Sphere{1}, 4 * pi / 3},     {Shape::Cylinder{1, 2}, 2 * pi},
        {Shape::Cone{0, 1, 3}, pi},     {Shape::Capsule{1, 3}, 7 * pi / 3}, {Shape::Torus{2, 0.5}, pi * pi},
        {Shape::Pyramid{1, 3, 2}, 2},
    };
    for (const auto& [shape, volume] : cases) {
        // Scaling x by -1 mirrors the shape and reverses its winding; without a correction the
        // volume would come out negative. The 2% tolerance allows for curves made of flat
        // triangles. The capsule of radius 1 and total length 3, for example, is a sphere of 4π/3
        // plus a cylinder of π.
        const Mesh mesh =
            ScenePart{.shape = shape, .position = {1, 2, 3}, .scale = {-1, 1, 1}}.mesh(Mesh::Detail::smooth);
        EXPECT_NEAR(volumeOf(mesh), volume, volume / 50) << "shape " << shape.index();
    }
}

TEST(Scenes, ExportEveryPartInAFileThatOtherProgramsLoad) {
    // Indexed by the enumerator's value, so the order must match the enum and a new preset needs
    // its own entry.
    const QList<qsizetype> partCounts{10, 14, 48, 8, 6, 6, 121, 64, 4};
    for (const auto preset : allCases<Preset3DModelKind>()) {
        const QString name = rawValue(preset);
        const auto file = Visuals::exportWavefrontOBJ({.title = sceneTitle(preset), .preset = preset});
        ASSERT_EQ(file, QUrl::fromLocalFile(Sandbox::path("Downloads/Velmora_3D_Models/Velmora_" + name + ".obj")));
        const QString text = Sandbox::read(file->toLocalFile());
        EXPECT_TRUE(text.startsWith("# Velmora 3D Studio Wavefront OBJ Export\n# Model: " + sceneTitle(preset) +
                                    "\no " + name + "\ng "));
        EXPECT_EQ(text.count("\ng "), partCounts[std::to_underlying(preset)]) << name;

        QProcess assimp;
        assimp.start("assimp", {"info", file->toLocalFile(), "--raw"});
        ASSERT_TRUE(assimp.waitForFinished());
        // The space after the number keeps a count of 12 from matching 123.
        EXPECT_THAT(assimp.readAll().simplified(), HasText(QString("Faces: %1 ").arg(text.count("\nf ")))) << name;
    }
}

TEST(Scenes, SurviveAFailedExport) {
    // A plain file occupies the folder's name, so the export cannot create it; the scene must
    // still come back.
    Sandbox::write("Downloads/Velmora_3D_Models", "in the way");
    const auto scene = Visuals::build3DSceneIfRequested("Create a 3D model of a rocket", {});
    ASSERT_TRUE(scene);
    EXPECT_FALSE(scene->exportedOBJURL);
}

} // namespace
