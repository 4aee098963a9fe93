#include "Brain/Router/CannedReply.h"

namespace {

QString firstParagraph(const QString& text) {
    return text.left(text.indexOf("\n\n"));
}

QString weatherUpdate(const QString&, const QString& block) {
    return "Here is the live weather update: " + firstParagraph(block).trimmed();
}

QString unavailable(const QString& brainName, const std::optional<Failure>& lastError) {
    if (!lastError) {
        return brainName + " is currently unavailable: no API key or cloud router is set up. Add one in Settings → "
                           "Advanced, or download a local brain in Settings → AI Brain.";
    }
    const QString reason = lastError->message.endsWith('.') ? lastError->message : lastError->message + '.';
    return brainName + " is currently unavailable. " + reason +
           " Check your connection and Settings → Advanced, or choose a local brain in Settings → AI Brain.";
}

} // namespace

CannedReply CannedReply::standard() {
    // The first step that has something to say gives the reply.
    QList<Step> steps = weatherSteps();
    return CannedReply(std::move(steps));
}

QList<CannedReply::Step> CannedReply::weatherSteps() {
    return {
        {"[Live Grounded Context — Weather]:", weatherUpdate},
        {"[Live Weather Data for ",
         [](const QString& question, QString block) { return weatherUpdate(question, block.replace("]:", ":")); }},
    };
}

QString CannedReply::instantCloudFallbackSynthesis(const BrainRequest& request, const QString& brainName,
                                                   const std::optional<Failure>& lastError) const {
    const QString note = unavailable(brainName, lastError);
    const QString question = request.userText.value_or(firstParagraph(request.prompt));
    for (const Step& step : m_steps) {
        const qsizetype start = request.prompt.lastIndexOf(step.marker);
        if (start < 0)
            continue;
        if (const auto text = step.describe(question, request.prompt.sliced(start + step.marker.size())))
            return "(" + note + ") " + *text;
    }
    return note;
}
