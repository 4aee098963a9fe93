#pragma once

#include "Support/Observable.h"
#include "Support/StopScope.h"
#include "Tools/Visuals/SceneModel.h"

#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class AppState;
class Workspace;

/// The turn's 3D scene, for `Interactive3DViewportCard`. It edits a copy, and starts afresh with every new scene.
class SceneCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed in by the command bar")
    OBSERVABLE_READONLY(bool, isPresent, setPresent)
    OBSERVABLE_READONLY(QString, title, setTitle)
    OBSERVABLE_READONLY(QString, subtitle, setSubtitle)
    OBSERVABLE_READONLY(bool, hasExport, setHasExport)
    OBSERVABLE_READONLY(QString, revealProblem, setRevealProblem) ///< Why the last reveal showed nothing.
    OBSERVABLE_READONLY(QColor, accent, setAccent)
    OBSERVABLE(bool, wireframe, setWireframe)
    OBSERVABLE(bool, autoRotate, setAutoRotate)
    Q_PROPERTY(QVariantList presets READ presets CONSTANT)
    Q_PROPERTY(QVariantList batches READ batches NOTIFY batchesChanged)
    Q_PROPERTY(QVector3D extent READ extent NOTIFY batchesChanged)

public:
    SceneCardModel(const AppState& state, Workspace& workspace);

    /// `{value, title}` for the menu.
    static QVariantList presets();

    /// `{color, isTinted, metalness, roughness, glow, isFloor}` for each geometry.
    QVariantList batches() const;
    /// What the spinning model sweeps: its radius, its lowest y and its highest y.
    QVector3D extent() const;

    /// Loads the 3D engine; false when it is not installed.
    Q_INVOKABLE static bool loadEngine();
    Q_INVOKABLE QObject* makeGeometry(int batch, QObject* owner) const;

    Q_INVOKABLE void choosePreset(const QString& value);
    Q_INVOKABLE void nextTint() { setTint(m_accentTintIndex + 1); }
    /// Writes the file again when it has gone, and says why when it cannot be shown.
    Q_INVOKABLE void revealExport() { reveal(); }

Q_SIGNALS:
    void batchesChanged();
    /// Another model is shown, so the camera starts afresh.
    void modelReplaced();

private:
    void follow(const std::optional<Interactive3DSceneSpec>& scene);
    void show(Interactive3DSceneSpec scene);
    void setTint(int index);
    void rebuildBatches();
    QCoro::Task<> exportScene();
    QCoro::Task<> reveal();

    Workspace& m_workspace;
    Interactive3DSceneSpec m_spec;
    std::vector<SceneModel::Batch> m_batches; ///< The floor comes first.
    int m_accentTintIndex = 0;
    StopScope m_export;
    StopScope m_reveal;
};
