/*
 * Writes a scene as Wavefront OBJ text, with one group for each part. The parts come from
 * SceneModel already placed, so the file needs no transforms. The text is built in memory and then
 * written in one call, whose failure is logged and returned as nothing.
 */
#include "Platform/Folders/Folders.h"
#include "Support/Files.h"
#include "Support/Log.h"
#include "Tools/Visuals/InteractiveVisualsService.h"
#include "Tools/Visuals/SceneModel.h"

LOG_CATEGORY(lcVisuals, "visuals")

namespace {

void appendVector(QByteArray& text, const char* tag, QVector3D vector) {
    text += tag;
    for (int axis = 0; axis < 3; ++axis)
        text += ' ' + QByteArray::number(vector[axis], 'f', 4);
}

/// The file numbers its vertices from 1, across all groups.
void appendGroup(QByteArray& text, const QString& name, const Mesh& mesh, std::size_t firstVertex) {
    text += "\ng " + name.toUtf8();
    for (const Mesh::Vertex& vertex : mesh.vertices)
        appendVector(text, "\nv", vertex.position);
    for (const Mesh::Vertex& vertex : mesh.vertices)
        appendVector(text, "\nvn", vertex.normal);
    for (const Mesh::Triangle& triangle : mesh.triangles) {
        text += "\nf";
        for (const quint32 corner : triangle) {
            // Positions and normals are written in the same order and number, so one index serves
            // both, and the empty middle field stands for no texture coordinate. After a first
            // part of 24 vertices, corner 0 of the second is 25.
            const QByteArray number = QByteArray::number(static_cast<quint64>(firstVertex + corner));
            text += ' ' + number + "//" + number;
        }
    }
}

} // namespace

std::optional<QUrl> InteractiveVisualsService::exportWavefrontOBJ(const Interactive3DSceneSpec& scene) {
    const QString name = rawValue(scene.preset);
    // simplified() folds line breaks in the title, which would otherwise end the comment line
    // early.
    QByteArray text =
        ("# Velmora 3D Studio Wavefront OBJ Export\n# Model: " + scene.title.simplified() + "\no " + name).toUtf8();

    std::size_t nextVertex = 1;
    int partNumber = 0;
    for (const ScenePart& part : SceneModel::parts(scene)) {
        const Mesh mesh = part.mesh(Mesh::Detail::smooth);
        // The running number keeps group names apart, as custom nodes are all called "Node".
        appendGroup(text, part.name + '_' + QString::number(++partNumber), mesh, nextVertex);
        nextVertex += mesh.vertices.size();
    }

    const QString path = Folders::downloads() + "/Velmora_3D_Models/Velmora_" + name + ".obj";
    if (const auto written = Files::write(path, text); !written) {
        qCWarning(lcVisuals).noquote() << "The 3D model was not exported:" << written.error().message;
        return std::nullopt;
    }
    return QUrl::fromLocalFile(path);
}
