/*
 * Words a reply for a turn that no brain answered, from the prompt that the brain would have got.
 * A note says why the brain is unavailable; then the steps are tried in order, each looking for
 * its marker in the prompt, and the first that returns text has it added after the note. If none
 * does, the note is the whole reply.
 */
#include "Brain/Router/CannedReply.h"

#include "Brain/Router/NavigatorReply.h"
#include "Tools/Navigator/QuilloLaptopNavigatorService.h"
#include "Tools/Navigator/ReportTexts.h"
#include "Tools/Visuals/InteractiveVisualsService.h"

namespace {

// With no blank line `indexOf` gives -1, and `left(-1)` returns the whole text.
QString firstParagraph(const QString& text) {
    return text.left(text.indexOf("\n\n"));
}

// Always yields text, even for an empty block, so a weather marker found in the prompt ends the
// search for a step.
QString weatherUpdate(const QString&, const QString& block) {
    return "Here is the live weather update: " + firstParagraph(block).trimmed();
}

// The block only shows that a scene was made; its title and subtitle are worked out again from the
// question. If the question names no scene, the next step gets its turn.
std::optional<QString> renderedScene(const QString& question, const QString&) {
    const auto scene = InteractiveVisualsService::requestedScene(question, {});
    if (!scene)
        return std::nullopt;
    return "I've rendered an interactive 3D SceneKit model of **" + scene->title + "** right above (`" +
           scene->subtitle +
           "`). Drag to orbit 360°, scroll to zoom, toggle Wireframe/PBR lighting, or click **Reveal .OBJ 3D File** "
           "to find the 3D mesh.";
}

std::optional<QString> generatedChart(const QString& question, const QString&) {
    const auto chart = InteractiveVisualsService().buildChartIfRequested(question, {});
    if (!chart)
        return std::nullopt;
    return "I've generated the interactive **" + chart->title +
           "** chart and sortable table right above. You can switch between Bar, Line & Area, Scatter, and Donut views "
           "or export the table as CSV.";
}

// Without an error nothing was tried, so the advice is about setup: a download comes first for a
// local brain, a key for a cloud one. With an error its message is quoted as the reason, closed
// with a full stop if it lacks one: "Timed out" becomes "Timed out."
QString unavailable(const QString& brainName, bool isLocal, const std::optional<Failure>& lastError) {
    if (isLocal && !lastError) {
        return brainName + " is currently unavailable: it isn't downloaded yet, and no API key or cloud router is set "
                           "up to answer in its place. Download it in Settings → Select Models, or add a key in "
                           "Settings → Advanced.";
    }
    if (!lastError) {
        return brainName + " is currently unavailable: no API key or cloud router is set up. Add one in Settings → "
                           "Advanced, or download a local brain in Settings → Select Models.";
    }
    const QString reason = lastError->message.endsWith('.') ? lastError->message : lastError->message + '.';
    return brainName + " is currently unavailable. " + reason +
           " Check your connection and Settings → Advanced, or choose a local brain in Settings → Select Models.";
}

// The text comes from the navigator's last report, not from the block, and no report means no
// text. The navigator is captured by reference, so it must outlive the step.
CannedReply::Step navigatorStep(const QuilloLaptopNavigatorService& navigator) {
    return {ReportTexts::telemetryMarker.toString(),
            [&navigator](const QString&, const QString&) { return navigator.lastReport().transform(navigatorReply); }};
}

} // namespace

CannedReply CannedReply::standard() {
    // The first step that has something to say gives the reply.
    QList<Step> steps = weatherSteps();
    steps.append({"[Interactive 3D Model Rendered", renderedScene});
    steps.append({"[Interactive Graph & Table Studio", generatedChart});
    steps.append(navigatorStep(QuilloLaptopNavigatorService::shared()));
    return CannedReply(std::move(steps));
}

// The second marker stops before the place name, so its block begins inside the bracket: "Oslo]: 4
// °C" is turned into "Oslo: 4 °C" before it is worded. The lambda takes the block by value because
// `replace` edits it.
QList<CannedReply::Step> CannedReply::weatherSteps() {
    return {
        {"[Live Grounded Context — Weather]:", weatherUpdate},
        {"[Live Weather Data for ",
         [](const QString& question, QString block) { return weatherUpdate(question, block.replace("]:", ":")); }},
    };
}

QString CannedReply::instantCloudFallbackSynthesis(const BrainRequest& request, BrainTier selected,
                                                   const QString& cloudName,
                                                   const std::optional<Failure>& lastError) const {
    const QString note =
        unavailable(isLocal(selected) ? displayName(selected) : cloudName, isLocal(selected), lastError);
    // The prompt's first paragraph stands in for the question when the request carries no user
    // text.
    const QString question = request.userText.value_or(firstParagraph(request.prompt));
    for (const Step& step : m_steps) {
        // The last occurrence counts, so when a marker appears more than once, the block nearest
        // the prompt's end is the one described.
        const qsizetype start = request.prompt.lastIndexOf(step.marker);
        if (start < 0)
            continue;
        if (const auto text = step.describe(question, request.prompt.sliced(start + step.marker.size())))
            return "(" + note + ") " + *text;
    }
    return note;
}
