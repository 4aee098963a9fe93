/*
 * Builds a 3D scene at one of two moments: run() tries with the request alone before the brain
 * answers, and afterReply() tries again with the reply's words if the state has no scene yet. Only
 * the first attempt can tell the brain about the model through the prompt.
 */
#include "Pipeline/Routes/SceneRoute.h"

#include "Platform/Folders/Folders.h"
#include "Support/Async.h"
#include "Tools/Visuals/InteractiveVisualsService.h"

namespace {

QCoro::Task<std::optional<Interactive3DSceneSpec>> buildScene(const QString& prompt, const QString& reply) {
    // The strings are captured by value, since the work may outlast the references passed in.
    return Async::run([prompt, reply] { return InteractiveVisualsService::build3DSceneIfRequested(prompt, reply); });
}

QString promptBlock(const Interactive3DSceneSpec& scene) {
    const QString exported =
        scene.exportedOBJURL ? "It was exported to " + Folders::abbreviatingHome(scene.exportedOBJURL->toLocalFile())
                             : "Its OBJ file could not be written";
    return "[Interactive 3D Model Rendered]: The built-in model “" + scene.title +
           "” is shown above your reply, where the user can orbit it, zoom, and switch its wireframe and tint. " +
           exported + ". Describe it briefly, and say so if it is not what the user asked for.";
}

} // namespace

bool SceneRoute::matches(const Turn& turn) const {
    return InteractiveVisualsService::shouldGenerate3DModel(turn.text());
}

QCoro::Task<> SceneRoute::run(Turn& turn) {
    turn.setStatus("Building the 3D model…");
    const auto scene = co_await buildScene(turn.text(), {});
    // The second argument is the reply, which does not exist yet. If no scene results, the turn
    // goes on without a block.
    if (turn.isCancelled() || !scene)
        co_return;
    turn.state().setInteractive3DScene(scene);
    turn.addThought("Rendered “" + scene->title + "”");
    turn.appendBlock(promptBlock(*scene));
}

QCoro::Task<> SceneRoute::afterReply(Turn& turn, QString reply) {
    // A scene that is already shown is kept, so the reply cannot replace the one that the brain
    // described.
    if (turn.state().interactive3DScene())
        co_return;
    const auto scene = co_await buildScene(turn.text(), reply);
    if (!turn.isCancelled() && scene)
        turn.state().setInteractive3DScene(scene);
}
