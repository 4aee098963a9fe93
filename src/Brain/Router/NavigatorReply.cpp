/*
 * Words the navigator's report as Markdown sentences without asking a model. The report's focus
 * area chooses the form: the first session, the quota left or the latest assignment. Where the
 * data for that form is missing, the report's headline is the answer.
 */
#include "Brain/Router/NavigatorReply.h"

#include "Tools/Navigator/ReportTexts.h"

using ReportTexts::percent;

namespace {

// A finished session called "Tidy up" with 12 steps gives "Your latest Antigravity session **“Tidy
// up”** (12 steps) has **finished**."; any other state is named in lower case and without the
// steps.
QString sessionReply(const AntigravitySessionStatus& session) {
    QString reply = session.runState == SessionRunState::finished
                        ? "Your latest Antigravity session **“" + session.title + "”** (" +
                              QString::number(session.stepCount) + " steps) has **finished**."
                        : "Your Antigravity session **“" + session.title + "”** is currently **" +
                              rawValue(session.runState).toLower() + "**.";
    reply += session.needsApproval() ? " Yes — it needs your approval (" +
                                           session.approvalPrompt.value_or("waiting for confirmation") + ")."
                                     : " No approval is needed right now.";
    if (!session.lastAssistantSnippet.isEmpty())
        reply += " Latest message: “" + session.lastAssistantSnippet + "”";
    return reply;
}

QStringList quotaSentences(const AntigravityQuotaSnapshot& quota) {
    QStringList sentences;
    // Without a weekly Claude pool the whole sentence is left out, even if the 5-hour one was
    // measured. Without the 5-hour pool it ends after the bracket with a full stop.
    if (const auto weekly = quota.measuredPool(u"Claude", u"Weekly")) {
        const auto fiveHour = quota.measuredPool(u"Claude", u"5-Hour");
        sentences.append(
            "On Antigravity (" + quota.planName + "), you have **" + percent(weekly->remainingPct) +
            "** of your **Claude 5.5 (Opus 5.5 / Sonnet 5.5)** weekly usage limit left (" + percent(weekly->usedPct) +
            " used, " + weekly->resetSummary.toLower() + ")" +
            (fiveHour ? " and **" + percent(fiveHour->remainingPct) + " of your 5-hour limit** remaining." : "."));
    }
    const auto fiveHour = quota.measuredPool(u"Gemini", u"5-Hour");
    const auto weekly = quota.measuredPool(u"Gemini", u"Weekly");
    // Gemini's sentence needs both pools.
    if (fiveHour && weekly) {
        sentences.append("For **Gemini 4 Argon**, you have **" + percent(fiveHour->remainingPct) +
                         "** of your 5-hour limit and **" + percent(weekly->remainingPct) +
                         "** of your weekly limit left.");
    }
    return sentences;
}

} // namespace

QString navigatorReply(const LaptopNavigationReport& report) {
    if (report.focusArea == FocusArea::antigravityStatus && !report.antigravitySessions.isEmpty())
        return sessionReply(report.antigravitySessions.first());
    if (report.focusArea == FocusArea::antigravityQuota && report.quotaSnapshot) {
        // A snapshot in which no pool was measured gives no sentences and falls through to the
        // headline, so the reply isn't blank.
        if (const QStringList sentences = quotaSentences(*report.quotaSnapshot); !sentences.isEmpty())
            return sentences.join(' ');
    }
    if (report.focusArea == FocusArea::assignmentsAndGrades && !report.assignmentFindings.isEmpty()) {
        const AssignmentGradeFinding& latest = report.assignmentFindings.first();
        // A finding "Essay 2" from "Portal" with the detail "91" adds "Latest match from Portal:
        // **Essay 2** (91)."
        return report.headlineSummary + " Latest match from " + latest.sourceLabel + ": **" + latest.title + "**" +
               (latest.detail.isEmpty() ? "." : " (" + latest.detail + ").");
    }
    return report.headlineSummary;
}
