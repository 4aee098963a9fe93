/*
 * Turns the navigation report in AppState into texts, tints and rows for a card, and can fetch a
 * new report. The getters work from report(), which falls back to a default report, so they can be
 * read with none present. A refresh awaits the navigator and writes to the state, whose change
 * signal then updates the card. That same signal stops a refresh still under way, so an older scan
 * cannot overwrite a newer report.
 */
#include "UI/Cards/LaptopCardModel.h"

#include "Pipeline/AppState.h"
#include "Tools/Navigator/QuilloLaptopNavigatorService.h"
#include "Tools/Navigator/ReportTexts.h"

namespace {

// Both limits belong to the better level: 65 is green, 64.9 and 30 are yellow, 29.9 is orange. An
// unknown level gets a neutral tint and is not treated as 0.
QString levelTint(std::optional<double> remainingPct) {
    if (!remainingPct)
        return "secondary";
    if (*remainingPct >= 65)
        return "green";
    return *remainingPct >= 30 ? "yellow" : "orange";
}

// A needed approval is tested first, so it shows as orange whatever the run state is.
QString statusTint(const AntigravitySessionStatus& session) {
    if (session.needsApproval())
        return "orange";
    return session.runState == SessionRunState::finished ? "green" : "accent";
}

// The match is case-sensitive and the first one wins: a label with both "Tab" and "Mail" gets the
// browser symbol.
QString symbolFor(const QString& sourceLabel) {
    if (sourceLabel.contains("Tab"))
        return "safari";
    return sourceLabel.contains("Mail") ? "envelope.fill" : "doc.text.fill";
}

} // namespace

LaptopCardModel::LaptopCardModel(AppState& state, QuilloLaptopNavigatorService& navigator)
    : m_state(state), m_navigator(navigator) {
    // Any change of the report comes through here, whether it was cleared, replaced by a new turn
    // or set by refresh() itself. In the last case the scan has already ended, so stopping it has
    // no effect.
    connect(&state, &AppState::laptopNavigationReportChanged, this, [this] {
        m_refresh.stop();
        Q_EMIT changed();
    });
}

bool LaptopCardModel::isPresent() const {
    return m_state.laptopNavigationReport().has_value();
}

QString LaptopCardModel::title() const {
    return "Quillo Laptop Navigator · " + rawValue(report().focusArea);
}

QString LaptopCardModel::quotaTitle() const {
    return "ANTIGRAVITY QUOTA POOLS (" +
           report().quotaSnapshot.value_or(AntigravityQuotaSnapshot()).planName.toUpper() + ")";
}

QVariantList LaptopCardModel::pools() const {
    const auto quota = report().quotaSnapshot.value_or(AntigravityQuotaSnapshot());
    QVariantList rows;
    for (const QuotaPoolWindow& pool : quota.pools) {
        // The level is a fraction: 42 percent left becomes 0.42. An unknown pool also has level 0,
        // so the view needs isKnown to tell it from an empty one.
        rows.append(
            QVariantMap{{"name", pool.groupName + " · " + pool.windowLabel},
                        {"isKnown", pool.remainingPct.has_value()},
                        {"level", pool.remainingPct.value_or(0) / 100},
                        {"remaining", ReportTexts::percent(pool.remainingPct) + (pool.remainingPct ? " left" : "")},
                        {"reset", pool.resetSummary},
                        {"tint", levelTint(pool.remainingPct)}});
    }
    return rows;
}

QVariantList LaptopCardModel::sessions() const {
    QVariantList rows;
    for (const AntigravitySessionStatus& session : report().antigravitySessions.mid(0, 4)) {
        // The prompt is optional even when approval is needed. Testing both here makes the
        // dereference below valid, and a session without a prompt falls back to its last snippet.
        const bool showsPrompt = session.needsApproval() && session.approvalPrompt;
        rows.append(QVariantMap{{"title", session.title},
                                {"steps", "· " + QString::number(session.stepCount) + " steps"},
                                {"isWarning", showsPrompt},
                                {"detail", showsPrompt ? *session.approvalPrompt : session.lastAssistantSnippet},
                                {"badge", rawValue(session.runState)},
                                {"tint", statusTint(session)}});
    }
    return rows;
}

QVariantList LaptopCardModel::findings() const {
    const auto shown = report();
    // Findings are shown for these two focus areas alone, even if a report for another area
    // carries some.
    if (shown.focusArea != FocusArea::assignmentsAndGrades && shown.focusArea != FocusArea::fullLaptopOverview)
        return {};
    QVariantList rows;
    for (const AssignmentGradeFinding& finding : shown.assignmentFindings.mid(0, 3)) {
        rows.append(QVariantMap{{"symbol", symbolFor(finding.sourceLabel)},
                                {"title", finding.sourceLabel + ": " + finding.title},
                                {"detail", finding.detail}});
    }
    return rows;
}

void LaptopCardModel::jumpToApp(const QString& name) {
    m_navigator.jumpToApp(name);
}

LaptopNavigationReport LaptopCardModel::report() const {
    return m_state.laptopNavigationReport().value_or(LaptopNavigationReport());
}

QCoro::Task<> LaptopCardModel::refresh() {
    // Taken before the await, so that a change of the report during the scan is noticed
    // afterwards.
    const auto stop = m_refresh.restart();
    // The last prompt is reused as the goal; the fixed text stands in when there is none. The
    // local copy also keeps the goal alive across the await.
    const QString goal = m_state.lastPrompt().isEmpty() ? "Check Antigravity quota" : m_state.lastPrompt();
    const auto fresh = co_await m_navigator.navigateAndInspect(goal, /*forceQuotaRefresh=*/true);
    if (!stop.stop_requested())
        m_state.setLaptopNavigationReport(fresh);
}
