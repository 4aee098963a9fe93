#pragma once

#include "Tools/Visuals/VisualSpecs.h"

/// Makes charts, tables and 3D scenes of a request and of the reply to it. Any thread may call it.
class InteractiveVisualsService {
public:
    /// With demonstration data, a chart request that brings no figures gets made-up ones.
    explicit InteractiveVisualsService(bool usesDemoData = false) : m_usesDemoData(usesDemoData) {}

    static bool shouldGenerateChart(const QString& prompt);
    static bool shouldGenerateTable(const QString& prompt);
    static bool shouldGenerate3DModel(const QString& prompt);
    static QString cleanTitle(const QString& prompt);
    static Preset3DModelKind classify3DPreset(const QString& text);

    /// Every pipe table of the text, titled by the last heading above it.
    static QList<ParsedDataTable> extractMarkdownTables(const QString& text, const QString& fallbackTitle);

    /// The numbers of up to three columns after the first; nothing when there are fewer than two.
    static std::optional<InteractiveChartSpec> chartFromTable(const ParsedDataTable& table);

    /// The reply's own chart: its fenced "chart" block, or else its first table.
    static std::optional<InteractiveChartSpec> chartFromReply(const QString& prompt, const QString& responseText);

    /// The reply's own chart or, when the prompt asks for one, a chart of labeled numbers or of a function.
    std::optional<InteractiveChartSpec> buildChartIfRequested(const QString& prompt, const QString& responseText) const;

    /// The scene that the prompt asks for, or that a fenced "3d" block describes. It is not exported.
    static std::optional<Interactive3DSceneSpec> requestedScene(const QString& prompt, const QString& responseText);

    /// The requested scene, with its export when that could be written. Blocks.
    static std::optional<Interactive3DSceneSpec> build3DSceneIfRequested(const QString& prompt,
                                                                         const QString& responseText);

    /// Writes the model's meshes into the Downloads folder, over the last export of the same preset. Blocks.
    static std::optional<QUrl> exportWavefrontOBJ(const Interactive3DSceneSpec& scene);

private:
    bool m_usesDemoData;
};
