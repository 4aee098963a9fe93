#pragma once

#include "Tools/Navigator/DesktopSurvey.h"
#include "Tools/Navigator/LaptopNavigationReport.h"

#include <chrono>
#include <stop_token>

/// The navigator's six probes. Each blocks, only reads, and never fails: what cannot be read is left out. An app's
/// contents are read only while it runs and is allowed.
namespace Probes {

inline constexpr std::chrono::seconds appTimeLimit{4};

struct Tabs {
    QList<BrowserTabSnapshot> tabs;
    QStringList browsersRead;
};

struct Coursework {
    QList<AssignmentGradeFinding> findings;
    bool hasReadMail = false;
    bool hasReadFolders = false;
};

/// Every live session and the most recent others: those that wait first, then the live ones, then the newest.
QList<AntigravitySessionStatus> collectAntigravitySessions();
std::optional<AntigravityQuotaSnapshot> collectAntigravityQuota();
/// For each tmux pane that an allowed terminal shows its name and the end of its text, then the titles of the allowed
/// terminals without tmux.
QStringList collectTerminalBuffers(const DesktopSurvey& desktop, std::stop_token stop = {},
                                   std::chrono::milliseconds timeLimit = appTimeLimit);
Tabs collectBrowserTabs(const DesktopSurvey& desktop);
Coursework collectAssignmentAndGradeFindings(const DesktopSurvey& desktop, const QString& prompt);
QList<OpenWindowSummary> collectOpenWindows(const DesktopSurvey& desktop);

/// Marks the first live session as waiting when a terminal asks for a confirmation.
QList<AntigravitySessionStatus> enrichSessionsWithTerminalState(QList<AntigravitySessionStatus> sessions,
                                                                const QStringList& terminalSnapshots);
QString formatResetCountdown(const QString& resetTime, const QString& fallbackDescription,
                             const QDateTime& now = QDateTime::currentDateTimeUtc());
bool isSchoolOrGradeText(const QString& text);

} // namespace Probes
