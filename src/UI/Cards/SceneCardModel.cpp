/*
 * Keeps an editable copy of the scene that AppState holds and turns it into batches, each a
 * material with its mesh, from which views ask for geometries. A new scene enters through follow,
 * which resets the card and stops running jobs before show stores the copy and rebuildBatches
 * builds the meshes. Preset choices and wireframe changes end in rebuildBatches as well. Export
 * and reveal are coroutines that look at their stop token after waiting, so a stopped run leaves
 * the card alone.
 */
#include "UI/Cards/SceneCardModel.h"

#include "Pipeline/AppState.h"
#include "Platform/Appearance/Appearance.h"
#include "Platform/Modules/Modules.h"
#include "Platform/Workspace/Workspace.h"
#include "Support/Async.h"
#include "Tools/Visuals/InteractiveVisualsService.h"
#include "UI/Cards/SceneEngine.h"

#include <QFileInfo>

SceneCardModel::SceneCardModel(const AppState& state, Workspace& workspace) : m_workspace(workspace) {
    connect(&state, &AppState::interactive3DSceneChanged, this, [this, &state] { follow(state.interactive3DScene()); });
    connect(this, &SceneCardModel::wireframeChanged, this, &SceneCardModel::rebuildBatches);
    // The signal reports later changes only, so a scene that is already there is taken up here.
    follow(state.interactive3DScene());
}

QVariantList SceneCardModel::presets() {
    QVariantList options;
    for (const auto preset : allCases<Preset3DModelKind>())
        options.append(QVariantMap{{"value", rawValue(preset)}, {"title", sceneTitle(preset)}});
    return options;
}

QVariantList SceneCardModel::batches() const {
    QVariantList materials;
    for (const auto& [material, mesh] : m_batches) {
        // The list is still empty for the first batch alone, which marks the floor. A material
        // without a colour is given as white with isTinted set.
        materials.append(QVariantMap{{"color", material.color.value_or(Qt::white)},
                                     {"isTinted", !material.color},
                                     {"metalness", material.metalness},
                                     {"roughness", material.roughness},
                                     {"glow", material.glow},
                                     {"isFloor", materials.isEmpty()}});
    }
    return materials;
}

QVector3D SceneCardModel::extent() const {
    // With the floor alone there is nothing to measure, so a radius of 1 and heights from -1 to 1
    // stand in.
    if (m_batches.size() < 2)
        return {1, -1, 1};
    float radius = 0;
    float lowest = std::numeric_limits<float>::max();
    float highest = -lowest;
    for (const auto& batch : std::span(m_batches).subspan(1)) {
        for (const auto& [position, normal] : batch.mesh.vertices) {
            // The distance from the y axis holds at every angle of the spin: a vertex at x 3 and z
            // 4 sweeps a radius of 5.
            radius = std::max(radius, std::hypot(position.x(), position.z()));
            lowest = std::min(lowest, position.y());
            highest = std::max(highest, position.y());
        }
    }
    return {radius, lowest, highest};
}

bool SceneCardModel::loadEngine() {
    return Modules::engine<SceneEngine>().has_value();
}

QObject* SceneCardModel::makeGeometry(int batch, QObject* owner) const {
    const auto engine = Modules::engine<SceneEngine>();
    if (!engine || batch < 0 || batch >= std::ssize(m_batches))
        return nullptr;
    // Batch 0 is the floor, which stays solid in wireframe mode.
    return (*engine)->makeGeometry(m_batches[batch].mesh, m_wireframe && batch > 0, owner);
}

void SceneCardModel::choosePreset(const QString& value) {
    const auto preset = fromRawValue<Preset3DModelKind>(value);
    if (!preset)
        return;
    // The id is kept, so follow still takes this for the scene it knows. The old file's URL also
    // stays until the export has replaced it.
    show({.title = sceneTitle(*preset),
          .subtitle = m_spec.subtitle,
          .preset = *preset,
          .exportedOBJURL = m_spec.exportedOBJURL,
          .id = m_spec.id});
    exportScene();
}

QCoro::Task<> SceneCardModel::reveal() {
    const auto stop = m_reveal.restart();
    setRevealProblem({});
    if (!m_spec.exportedOBJURL || !QFileInfo::exists(m_spec.exportedOBJURL->toLocalFile())) {
        co_await exportScene();
        if (stop.stop_requested())
            co_return;
    }
    if (!m_spec.exportedOBJURL) {
        setRevealProblem("The .OBJ file could not be written again.");
        co_return;
    }
    const auto shown = co_await m_workspace.reveal(m_spec.exportedOBJURL->toLocalFile());
    if (!stop.stop_requested() && !shown)
        setRevealProblem(shown.error().message);
}

void SceneCardModel::follow(const std::optional<Interactive3DSceneSpec>& scene) {
    // A repeated notice of the same scene must not undo the chosen preset, tint or wireframe.
    if (scene && m_isPresent && scene->id == m_spec.id)
        return;
    m_export.stop();
    m_reveal.stop();
    setRevealProblem({});
    setPresent(false);
    setWireframe(false);
    setAutoRotate(!Appearance::shared().reducesMotion());
    setTint(0);
    if (!scene) {
        m_batches.clear();
        return;
    }
    show(*scene);
    setPresent(true);
}

void SceneCardModel::show(Interactive3DSceneSpec scene) {
    m_spec = std::move(scene);
    setTitle(m_spec.title);
    setSubtitle(m_spec.subtitle);
    setHasExport(m_spec.exportedOBJURL.has_value());
    rebuildBatches();
    Q_EMIT modelReplaced();
}

void SceneCardModel::setTint(int index) {
    // The step after the last accent wraps round to index 0.
    m_accentTintIndex = index % SceneModel::accentCount;
    setAccent(SceneModel::accent(m_accentTintIndex));
}

void SceneCardModel::rebuildBatches() {
    m_batches.clear();
    Q_EMIT batchesChanged(); // Or a view would keep its geometries when the materials are the same.

    const ScenePart floor = SceneModel::floor();
    m_batches =
        SceneModel::batches(SceneModel::parts(m_spec), m_wireframe ? Mesh::Detail::coarse : Mesh::Detail::smooth);
    m_batches.insert(m_batches.begin(), {floor.material, floor.mesh(Mesh::Detail::smooth)});
    Q_EMIT batchesChanged();
}

QCoro::Task<> SceneCardModel::exportScene() {
    const auto stop = m_export.restart();
    // The job gets its own copy of the scene, so edits made while it runs cannot reach it.
    const auto file =
        co_await Async::run([scene = m_spec] { return InteractiveVisualsService::exportWavefrontOBJ(scene); });
    if (stop.stop_requested())
        co_return;
    // A failed export clears the URL too, which makes the next reveal write the file again.
    m_spec.exportedOBJURL = file;
    setHasExport(file.has_value());
}
