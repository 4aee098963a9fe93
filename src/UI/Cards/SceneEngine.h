#pragma once

#include "Tools/Visuals/Mesh.h"

class QObject;

/// All that links Qt Quick 3D, which is loaded only when a scene shows.
struct SceneEngine {
    static constexpr const char* moduleName = "SceneEngine";

    /// A geometry for a `Model`, of the mesh's edges or of its triangles.
    QObject* (*makeGeometry)(const Mesh& mesh, bool isWireframe, QObject* parent);
};
