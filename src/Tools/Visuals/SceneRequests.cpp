/*
 * Decides whether an exchange calls for a 3D scene and puts its description together.
 * requestedScene checks the prompt and looks for a fenced block, picks a preset, and adds the
 * nodes read from the reply; build3DSceneIfRequested does the same and then exports the result. A
 * field that is missing or malformed leaves the node's default in place.
 */
#include "Support/Json.h"
#include "Support/Text.h"
#include "Tools/Visuals/InteractiveVisualsService.h"

namespace {

// These bound what a reply can make the viewport draw and the export write.
constexpr qsizetype maxNodes = 256;
constexpr double maxComponent = 10'000;

// All or nothing: [1, 2] or [1, "2", 3] gives the whole fallback, not a mix of both. Large values
// are clamped, so [20000, 0, 0] becomes (10000, 0, 0).
QVector3D vectorOr(const QJsonValue& value, QVector3D fallback) {
    const QJsonArray numbers = value.toArray();
    if (numbers.size() != 3)
        return fallback;
    QVector3D vector;
    for (int axis = 0; axis < 3; ++axis) {
        if (!numbers[axis].isDouble())
            return fallback;
        vector[axis] = static_cast<float>(std::clamp(numbers[axis].toDouble(), -maxComponent, maxComponent));
    }
    return vector;
}

QList<Custom3DNodeSpec> parseEmbedded3DBlock(const QString& reply) {
    static const auto fenced = Text::pattern(R"(```3d\s*\n(.*?)```)", QRegularExpression::DotMatchesEverythingOption);
    QList<Custom3DNodeSpec> nodes;
    // Only the first block in the reply is read.
    for (const QJsonValue item : Json::parseArray(fenced.match(reply).captured(1).toUtf8()).value_or(QJsonArray())) {
        // One entry that is no object discards the nodes already read as well, which leaves the
        // preset as the model. Too many entries, by contrast, just end the list at the first 256.
        if (!item.isObject())
            return {};
        if (nodes.size() == maxNodes)
            break;
        Custom3DNodeSpec& node = nodes.emplace_back();
        node.shape = item["shape"].toString(node.shape);
        node.position = vectorOr(item["position"], node.position);
        node.scale = vectorOr(item["scale"], node.scale);
        node.rotationDeg = vectorOr(item["rotation"], node.rotationDeg);
        node.colorHex = item["color"].toString(node.colorHex);
    }
    return nodes;
}

} // namespace

std::optional<Interactive3DSceneSpec> InteractiveVisualsService::requestedScene(const QString& prompt,
                                                                                const QString& responseText) {
    const QString exchange = prompt + '\n' + responseText;
    if (!shouldGenerate3DModel(prompt) && !exchange.contains("```3d"))
        return std::nullopt;

    // Chosen even when the reply brings its own nodes, because the title is taken from the preset.
    const Preset3DModelKind preset = classify3DPreset(exchange);
    return Interactive3DSceneSpec{
        .title = sceneTitle(preset),
        .subtitle = "Interactive 3D SceneKit Viewport · Drag to orbit 360° · Scroll to zoom",
        .preset = preset,
        .customNodes = parseEmbedded3DBlock(responseText),
    };
}

std::optional<Interactive3DSceneSpec> InteractiveVisualsService::build3DSceneIfRequested(const QString& prompt,
                                                                                         const QString& responseText) {
    auto scene = requestedScene(prompt, responseText);
    if (scene)
        scene->exportedOBJURL = exportWavefrontOBJ(*scene);
    return scene;
}
